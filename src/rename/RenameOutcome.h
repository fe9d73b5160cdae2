#pragma once

#include <QString>

#include <optional>
#include <unordered_map>
#include <system_error>
#include <vector>

#include "files/Path.h"

namespace tavrin::rename {

// What renaming a rename dialog's items came to: success, or the error that stopped it together
// with the items renamed before it (they keep their new names) and, when the error is about one
// item, that item and the new name it was to get (none when the rule gave it none). `moves` says
// where each renamed item went, keyed by where it was.
struct RenameOutcome {
    std::error_code error;
    std::vector<Path> renamedItems;
    std::optional<Path> failedItem;
    std::optional<QString> failedName;
    std::unordered_map<Path, Path> moves;

    bool succeeded() const { return !error; }
    static RenameOutcome success(std::vector<Path> renamed = {}) { return {{}, std::move(renamed), {}, {}, {}}; }
    static RenameOutcome failure(std::error_code error, std::vector<Path> renamed = {},
                                 std::optional<Path> failedItem = std::nullopt,
                                 std::optional<QString> failedName = std::nullopt) {
        return {error, std::move(renamed), std::move(failedItem), std::move(failedName), {}};
    }
};

}  // namespace tavrin::rename
