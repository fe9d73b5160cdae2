#include "platform/PackageExtensions.h"

#include <algorithm>
#include <array>

#include "utilities/AsciiCase.h"

namespace tavrin {

bool isPackageExtension(std::string_view extension) {
    static constexpr std::array<std::string_view, 10> extensions = {
        "app", "bundle", "framework", "plugin", "kext", "pkg", "mpkg", "rtfd", "xcodeproj", "photoslibrary"};
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](std::string_view package) { return AsciiCase::equalsLowered(extension, package); });
}

bool hasPackageExtension(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot != std::string_view::npos && dot > 0 && isPackageExtension(name.substr(dot + 1));
}

}  // namespace tavrin
