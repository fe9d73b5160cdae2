#pragma once

#include <QString>

#include <optional>

#include "app/DropKeys.h"

namespace tavrin::preferences {

// The short text the Drop Keys pane shows for a binding, as Linux shows keys ("Ctrl+Shift+I", the
// space bar as "Space"; see keyCombinationText). It makes text from bindings only, never bindings
// from text.
class DropKeyFormatter {
public:
    // No text when the field holds no binding; the text may be empty.
    static std::optional<QString> string(const std::optional<DropKeys>& value);
};

}  // namespace tavrin::preferences
