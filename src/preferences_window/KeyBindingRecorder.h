#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "app/DropKeys.h"
#include "preferences_window/ModifierFlags.h"

namespace tavrin {
class Debouncer;
}

namespace tavrin::preferences {

// What the key-binding sheet makes of the keys pressed while it is open: the last key press's
// keys and the modifiers held. A modifier that is released is taken only after the modifiers have
// been quiet for a moment, so that letting go of a combination key by key keeps it shown.
class KeyBindingRecorder {
public:
    // Restarts the release timer with `handler`, run once the interval passes without another
    // restart; an empty handler stops it.
    using ReleaseTimer = std::function<void(std::function<void()> handler)>;

    static constexpr double releaseInterval = 0.05;

    // With a real timer of `releaseInterval` seconds on the calling thread's event loop.
    KeyBindingRecorder();
    explicit KeyBindingRecorder(ReleaseTimer timer);
    ~KeyBindingRecorder();

    // A key that types something was pressed: `characters` as the key types without modifiers.
    // Its letters and digits, upper-cased, and the space bar as "space" replace the earlier keys.
    void keyDown(const QString& characters, ModifierFlags flags);
    // A modifier key was pressed or released: `flags` are those held now.
    void flagsChanged(ModifierFlags flags);

    // The modifiers held and the keys, as Linux shows keys ("Meta+Ctrl+Alt+Shift+K").
    const QString& displayString() const { return display_; }
    // Told each time the display is worked out again.
    std::function<void(const QString&)> displayChanged;

    // What Save answers: the keys joined, absent when there are none, and the modifier keys held
    // (always present, possibly empty).
    DropKeys combination() const;

    const QStringList& letters() const { return letters_; }
    ModifierFlags modifiers() const { return modifiers_; }

private:
    void setModifiers(ModifierFlags flags);
    void recalculateDisplayString();

    std::unique_ptr<Debouncer> debouncer_;
    ReleaseTimer releaseTimer_;
    QStringList letters_;
    ModifierFlags modifiers_;
    QString display_;
};

}  // namespace tavrin::preferences
