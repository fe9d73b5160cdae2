#pragma once

namespace tavrin {

// Several lambdas as one visitor, one per case of a std::variant.
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// clang 14 (the fuzz build) does not deduce aggregate template arguments by itself.
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace tavrin
