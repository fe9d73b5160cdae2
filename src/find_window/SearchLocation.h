#pragma once

#include <variant>
#include <vector>

#include "files/Path.h"

namespace tavrin::find {

// Where a find window searches: folders of the user's choosing, the local volumes, the volume of
// "/", or the user's home folder. Only `root` and `home` give a search its one root folder.
class SearchLocation {
public:
    struct Other {
        std::vector<Path> folders;
        friend bool operator==(const Other&, const Other&) = default;
    };
    struct Local {
        friend bool operator==(const Local&, const Local&) = default;
    };
    struct Root {
        friend bool operator==(const Root&, const Root&) = default;
    };
    struct Home {
        friend bool operator==(const Home&, const Home&) = default;
    };
    // In this order.
    using Case = std::variant<Other, Local, Root, Home>;

    static SearchLocation other(std::vector<Path> folders) { return {Other{std::move(folders)}}; }
    static SearchLocation local() { return {Local{}}; }
    static SearchLocation root() { return {Root{}}; }
    static SearchLocation home() { return {Home{}}; }

    const Case& value() const { return value_; }
    template <typename C>
    bool is() const { return std::holds_alternative<C>(value_); }

    friend bool operator==(const SearchLocation&, const SearchLocation&) = default;

private:
    SearchLocation(Case value) : value_(std::move(value)) {}
    Case value_;
};

}  // namespace tavrin::find
