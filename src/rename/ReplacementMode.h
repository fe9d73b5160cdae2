#pragma once

namespace tavrin::rename {

// Which of the matches in a name a rename replaces.
enum class ReplacementMode {
    first,
    last,
    all,
};

}  // namespace tavrin::rename
