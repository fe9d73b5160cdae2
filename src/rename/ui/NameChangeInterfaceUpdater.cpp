/*
 * Maps the change mode to a set of shown and hidden controls and applies it on each state update.
 * `update` also picks the warning text, in this order: the state's note, what `whatIsMissing`
 * reports, then the explanation read from the label at construction. It only draws and sends
 * nothing back to the store.
 */
#include "rename/ui/NameChangeInterfaceUpdater.h"

#include "rename/ExecuteReadiness.h"

namespace tavrin::rename {

namespace {

struct Visibility {
    bool pattern;
    bool replacement;
    bool warning;
    bool occurrencesAndLocations;
    bool locations;
};

// The character modes show the warning in place of the occurrences container; deletion differs
// from replacement only in hiding the replacement field.
Visibility visibility(ChangeMode mode) {
    switch (mode.kind()) {
    case ChangeMode::Kind::replace:
        return mode.characters() ? Visibility{true, true, true, false, true} : Visibility{true, true, false, true, true};
    case ChangeMode::Kind::deletion:
        return mode.characters() ? Visibility{true, false, true, false, true} : Visibility{true, false, false, true, true};
    case ChangeMode::Kind::regex: return {true, true, false, true, false};
    case ChangeMode::Kind::none: return {false, false, false, false, true};
    }
    // Reached only for a kind that no case names; the controls are then those of a plain
    // replacement.
    return {true, true, false, true, true};
}

void show(QWidget* widget, bool shown) {
    if (widget != nullptr) widget->setVisible(shown);
}

}  // namespace

void NameChangeInterfaceUpdater::update(const RenameDialogState& state) {
    const Visibility shown = visibility(state.mode);
    show(controls_.pattern, shown.pattern);
    show(controls_.replacement, shown.replacement);
    show(controls_.withLabel, shown.replacement);
    // The warning area also says why Execute cannot run, or why the last one was refused.
    const std::optional<QString> missing = state.note ? state.note : whatIsMissing(state);
    // Set even when the area is about to be hidden, so an old refusal does not stay in the label.
    if (controls_.warningText != nullptr) controls_.warningText->setText(missing.value_or(modeExplanation_));
    show(controls_.warningContainer, shown.warning || missing.has_value());
    show(controls_.occurrencesAndLocationsContainer, shown.occurrencesAndLocations);
    show(controls_.locations, shown.locations);
}

}  // namespace tavrin::rename
