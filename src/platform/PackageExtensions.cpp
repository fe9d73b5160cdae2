#include "platform/PackageExtensions.h"

#include <algorithm>
#include <array>

#include "utilities/AsciiCase.h"

namespace tavrin {

bool isPackageExtension(std::string_view extension) {
    // The one list of folder extensions that make a package: the bundle kinds Macs show as single
    // items, whether or not a type declaration on this machine says so. Lower case; compared
    // without case.
    static constexpr std::array<std::string_view, 22> extensions = {
        "app", "appex", "bundle", "framework", "kext", "key", "mdimporter", "mpkg",
        "numbers", "pages", "photoslibrary", "pkg", "plugin", "prefpane", "qlgenerator", "rtfd",
        "saver", "scptd", "sparsebundle", "wdgt", "xcodeproj", "xcworkspace"};
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](std::string_view package) { return AsciiCase::equalsLowered(extension, package); });
}

bool hasPackageExtension(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot != std::string_view::npos && dot > 0 && isPackageExtension(name.substr(dot + 1));
}

}  // namespace tavrin
