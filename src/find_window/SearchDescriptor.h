#pragma once

#include <QString>

#include <optional>

#include "find_window/NameSearchOption.h"

namespace tavrin::find {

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
    // Held for the find window; no test applies it yet.
    std::optional<bool> isPackage;

    friend bool operator==(const SearchDescriptor&, const SearchDescriptor&) = default;
};

}  // namespace tavrin::find
