#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

class QWindow;

namespace tavrin {

// The application's windows in the order they were last activated. Qt keeps no front-to-back
// order of its own, so the most recently activated window counts as the front one.
class WindowActivationOrder : public QObject {
    Q_OBJECT
public:
    explicit WindowActivationOrder(QObject* parent = nullptr);

    // The visible top-level windows, most recently activated first; windows never activated
    // follow, in no particular order.
    std::vector<QWidget*> frontToBack() const;

private:
    void activated(QWindow* window);

    std::vector<QPointer<QWidget>> order_;
};

}  // namespace tavrin
