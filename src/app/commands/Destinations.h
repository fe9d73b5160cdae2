#pragma once

#include <system_error>
#include <vector>

#include "app/CommandFailure.h"
#include "files/Path.h"

namespace tavrin {

// Where copying or moving an item into a folder puts it, and the pairs that cannot be carried out.
namespace Destinations {

// The chosen folder's URL with the item's last component appended, on the folder's file system.
Path inFolder(const Path& folder, const Path& item);

// The destination is the item itself.
bool isSameItem(const Path& source, const Path& destination);

// The pairs of one copy or move into `folder` that failed: each is logged when it is added ("failed
// to <copy|move> file. source=… destination=… error=…"), and all are shown together in one alert at
// the end, naming each item and the reason.
class Failures {
public:
    enum class Operation {
        copy,
        move
    };

    Failures(Operation operation, Path folder) : operation_(operation), folder_(std::move(folder)) {}

    void add(const Path& source, const Path& destination, const std::error_code& error);
    // The alert, when there was a failure; none otherwise.
    void showAny() const;

private:
    Operation operation_;
    Path folder_;
    std::vector<CommandFailure::Item> items_;
};

}  // namespace Destinations

}  // namespace tavrin
