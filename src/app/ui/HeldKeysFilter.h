#pragma once

#include <QObject>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>

namespace tavrin {

class KeySource;

// Keeps the keys held at a drop launch (they chose the action) out of the windows the launch
// opens: their presses, auto-repeats and releases go to no window until the keyboard says each
// key is up (asked at each of its releases and every 50 ms). Keys are told apart by their native
// key codes, the codes the key source reads. Installed on the application; ends itself once every
// key is up.
class HeldKeysFilter : public QObject {
    Q_OBJECT

public:
    using Keyboard = std::function<std::unique_ptr<KeySource>()>;

    // Starts filtering the keys `keyboard` says are down now; nothing when none is.
    static void start(const Keyboard& keyboard);

    HeldKeysFilter(QSet<quint32> held, Keyboard keyboard);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void poll();
    void releaseWhenNoneHeld();

    QSet<quint32> held_;
    Keyboard keyboard_;
    QTimer poll_;
};

}  // namespace tavrin
