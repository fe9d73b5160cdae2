#pragma once

#include <system_error>
#include <vector>

#include "files/Path.h"

namespace tavrin::rename {

// What renaming a rename dialog's items came to: success, or the error that stopped it together
// with the items renamed before it (they keep their new names).
struct RenameOutcome {
    std::error_code error;
    std::vector<Path> renamedItems;

    bool succeeded() const { return !error; }
    static RenameOutcome success(std::vector<Path> renamed = {}) { return {{}, std::move(renamed)}; }
    static RenameOutcome failure(std::error_code error, std::vector<Path> renamed = {}) {
        return {error, std::move(renamed)};
    }
};

}  // namespace tavrin::rename
