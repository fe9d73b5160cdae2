#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

#include "files/Path.h"

namespace tavrin {

// The cases of the application-wide commands with their payloads. An absent list ("none") and an
// empty list differ: only an absent one is replaced by the performing state's selection.
namespace GlobalCommandCase {

using Items = std::optional<std::vector<Path>>;

struct FileInfo {
    Items items;
};
struct FinderInfo {
    Items items;
};
struct Open {
    Items items;
    std::optional<QString> application;
};
struct List {
    Items items;
};
struct Copy {
    Items items;
};
struct Move {
    Items items;
};
struct Rename {
    std::vector<Path> items;
};
struct Reveal {
    Items items;
};
struct Trash {
    Items items;
};
struct ShowSearch {};
struct ShowPreferences {};

using Value = std::variant<FileInfo, FinderInfo, Open, List, Copy, Move, Rename, Reveal, Trash, ShowSearch,
                           ShowPreferences>;

}  // namespace GlobalCommandCase

}  // namespace tavrin
