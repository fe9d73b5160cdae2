#include "platform/PackageExtensions.h"

#include <algorithm>
#include <array>

bool isPackageExtension(std::string_view extension) {
    static constexpr std::array<std::string_view, 10> extensions = {
        "app", "bundle", "framework", "plugin", "kext", "pkg", "mpkg", "rtfd", "xcodeproj", "photoslibrary"};
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}
