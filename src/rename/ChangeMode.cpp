/*
 * Maps tags to modes: 0 and 1 give the text forms of replace and delete, 2 and 3 their character
 * forms.
 */
#include "rename/ChangeMode.h"

namespace tavrin::rename {

std::optional<ChangeMode> ChangeMode::fromTag(int tag) {
    switch (tag) {
    case 0: return replace(false);
    case 1: return deletion(false);
    case 2: return replace(true);
    case 3: return deletion(true);
    case 4: return regex();
    case 5: return none();
    default: return std::nullopt;
    }
}

}  // namespace tavrin::rename
