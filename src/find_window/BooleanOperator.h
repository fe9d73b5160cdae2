#pragma once

// How the texts of a multi-value name criterion combine. `and` and `or` are C++ keywords, hence
// the trailing underscore.
enum class BooleanOperator { and_, or_ };
