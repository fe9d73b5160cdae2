#pragma once

namespace tavrin {

// What assistive technology may do to a check box. Qt's own check box answers the action Toggle by
// setting the box without a click, so a window, which acts on clicks alone, never hears of it;
// and it toggles a box that only the program sets (`ImmutableButton`) on Toggle and Press alike.
// Installed once for the application, after it is made: a user's check box answers Toggle and Press with a click,
// as the mouse and the keyboard do; a program-only box offers neither and refuses both.
namespace CheckBoxAccessibility {

void install();

}  // namespace CheckBoxAccessibility

}  // namespace tavrin
