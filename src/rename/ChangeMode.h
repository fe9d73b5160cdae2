#pragma once

#include <optional>

namespace tavrin::rename {

// What the rename dialog does to the base of each name. The text and character forms of replace
// and delete share a kind and differ by `characters`.
class ChangeMode {
public:
    enum class Kind {
        replace,
        deletion,  // "delete" is a C++ keyword
        none,
        regex,
    };

    static constexpr ChangeMode replace(bool characters) { return {Kind::replace, characters}; }
    static constexpr ChangeMode deletion(bool characters) { return {Kind::deletion, characters}; }
    static constexpr ChangeMode none() { return {Kind::none, false}; }
    static constexpr ChangeMode regex() { return {Kind::regex, false}; }

    // The mode chosen by the tag of a mode pop-up item (0 to 5); none for any other tag.
    static std::optional<ChangeMode> fromTag(int tag);

    constexpr Kind kind() const { return kind_; }
    constexpr bool characters() const { return characters_; }

    friend constexpr bool operator==(ChangeMode, ChangeMode) = default;

private:
    constexpr ChangeMode(Kind kind, bool characters) : kind_(kind), characters_(characters) {}

    Kind kind_;
    bool characters_;
};

}  // namespace tavrin::rename
