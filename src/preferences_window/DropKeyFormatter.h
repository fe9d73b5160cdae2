#pragma once

#include <QString>

#include <optional>

#include "app/DropKeys.h"

namespace tavrin::preferences {

// The short text the Drop Keys pane shows for a binding: the modifier glyphs in the set's order
// (option, control, command, shift), a space, then the keys joined by "+", the space bar as
// "space". It makes text from bindings only, never bindings from text.
class DropKeyFormatter {
public:
    // No text when the field holds no binding; the text may be empty.
    static std::optional<QString> string(const std::optional<DropKeys>& value);
};

}  // namespace tavrin::preferences
