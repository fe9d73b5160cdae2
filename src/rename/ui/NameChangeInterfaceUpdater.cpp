/*
 * Derives from the mode alone which controls are shown, and sets every one of them on each update,
 * so nothing depends on the mode shown before. visibility() holds the table and show() applies one
 * entry.
 */
#include "rename/ui/NameChangeInterfaceUpdater.h"

namespace tavrin::rename {

namespace {

// The rows in visibility() fill these fields by position, so reordering them or adding one in
// between changes what each row means.
struct Visibility {
    bool pattern;
    bool replacement;
    bool warning;
    bool occurancesAndLocations;
    bool locations;
};

Visibility visibility(ChangeMode mode) {
    switch (mode.kind()) {
    case ChangeMode::Kind::replace:
        return mode.characters() ? Visibility{true, true, true, false, true} : Visibility{true, true, false, true, true};
    case ChangeMode::Kind::deletion:
        return mode.characters() ? Visibility{true, false, true, false, true} : Visibility{true, false, false, true, true};
    case ChangeMode::Kind::regex: return {true, true, false, true, false};
    case ChangeMode::Kind::none: return {false, false, false, false, true};
    }
    // Gives the same row as replacing text, for a kind that matches no case.
    return {true, true, false, true, true};
}

// A control may be unset or already destroyed, in which case it is skipped.
void show(QWidget* widget, bool shown) {
    if (widget != nullptr) widget->setVisible(shown);
}

}  // namespace

void NameChangeInterfaceUpdater::update(const RenameDialogState& state) {
    const Visibility shown = visibility(state.mode);
    show(controls_.pattern, shown.pattern);
    show(controls_.replacement, shown.replacement);
    show(controls_.withLabel, shown.replacement);
    show(controls_.warningContainer, shown.warning);
    show(controls_.occurancesAndLocationsContainer, shown.occurancesAndLocations);
    show(controls_.locations, shown.locations);
}

}  // namespace tavrin::rename
