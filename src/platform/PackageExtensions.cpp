#include "platform/PackageExtensions.h"

#include <algorithm>
#include <array>

namespace {

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

bool isPackageExtension(std::string_view extension) {
    static constexpr std::array<std::string_view, 10> extensions = {
        "app", "bundle", "framework", "plugin", "kext", "pkg", "mpkg", "rtfd", "xcodeproj", "photoslibrary"};
    return std::any_of(extensions.begin(), extensions.end(), [&](std::string_view package) {
        return std::equal(package.begin(), package.end(), extension.begin(), extension.end(),
                          [](char a, char b) { return a == asciiLower(b); });
    });
}
