#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin {

// What the catalog walk decides about one entry by itself, before its caller's exact tests: which
// kinds match, a loose name filter, and whether invisible items and package contents are skipped.
class WalkFilter {
public:
    // `nameValue` empty: no name filter. `partial`: names containing the value, else equal to it.
    WalkFilter(uint32_t options, std::string nameValue, bool partial, bool wantsFinderInfo);

    bool matchesKind(bool isDirectory) const { return isDirectory ? matchesDirectories_ : matchesFiles_; }
    // Never false for a name an exact comparison (with or without case, by characters) could keep.
    bool mayMatchName(std::string_view name) const;

    bool skipsInvisible() const { return skipsInvisible_; }
    bool skipsPackages() const { return skipsPackages_; }
    bool wantsFinderInfo() const { return wantsFinderInfo_; }

private:
    bool matchesFiles_;
    bool matchesDirectories_;
    bool skipsInvisible_;
    bool skipsPackages_;
    bool partial_;
    bool wantsFinderInfo_;
    bool valueIsAscii_;
    std::string loweredValue_;
};

}  // namespace tavrin
