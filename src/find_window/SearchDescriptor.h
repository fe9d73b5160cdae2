#pragma once

#include <QString>

#include <optional>

#include "find_window/NameSearchOption.h"

namespace tavrin::find {

// The kinds of item the Kind row offers.
enum class ItemKind {
    files,
    folders
};

// The criteria of one volume search; an absent criterion is off.
struct SearchDescriptor {
    struct Name {
        bool caseSensitive = false;
        NameSearchOption options;
        bool negate = false;
        friend bool operator==(const Name&, const Name&) = default;
    };
    struct Extension {
        QString value;
        bool negate = false;
        friend bool operator==(const Extension&, const Extension&) = default;
    };

    std::optional<Name> name;
    std::optional<Extension> extension;
    // true: only invisible items; false: only visible ones.
    std::optional<bool> invisible;
    // false: the contents of packages are not searched.
    bool includePackageContents = false;
    // true: only packages; false: no packages.
    std::optional<bool> isPackage;
    // Only files (anything but a folder), or only folders.
    std::optional<ItemKind> itemKind;

    friend bool operator==(const SearchDescriptor&, const SearchDescriptor&) = default;
};

}  // namespace tavrin::find
