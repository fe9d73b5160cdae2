#include "platform/PackageExtensions.h"

#include <algorithm>
#include <array>

#include "platform/AsciiCase.h"

bool isPackageExtension(std::string_view extension) {
    static constexpr std::array<std::string_view, 10> extensions = {
        "app", "bundle", "framework", "plugin", "kext", "pkg", "mpkg", "rtfd", "xcodeproj", "photoslibrary"};
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](std::string_view package) { return AsciiCase::equalsLowered(extension, package); });
}
