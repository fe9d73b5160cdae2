#pragma once

namespace tavrin::rename {

// Where a search text of a rename must match in the base of a name.
enum class MatchLocation {
    beginning,
    end,
    everywhere,
};

}  // namespace tavrin::rename
