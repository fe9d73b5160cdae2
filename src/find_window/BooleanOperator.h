#pragma once

namespace tavrin::find {

// How the texts of a multi-value name criterion combine. `and` and `or` are C++ keywords, hence
// the trailing underscore.
enum class BooleanOperator {
    and_,
    or_
};

}  // namespace tavrin::find
