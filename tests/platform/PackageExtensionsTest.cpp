/*
 * Checks two lookups that decide whether a folder is a package by its extension.
 * isPackageExtension takes a bare extension and hasPackageExtension a whole name, and both are
 * driven by tables whose entry is streamed on failure, so a failing case names itself.
 */
#include <gtest/gtest.h>

#include "platform/PackageExtensions.h"

using namespace tavrin;

TEST(PackageExtensions, KnowsPackagesInAnyCase) {
    const std::vector<std::pair<std::string_view, bool>> cases = {
        {"app", true},
        {"APP", true},
        {"Framework", true},
        {"photoslibrary", true},
        {"", false},
        {"ap", false},
        {"apps", false},
        {"txt", false},
    };
    for (const auto& [extension, isPackage] : cases) EXPECT_EQ(isPackageExtension(extension), isPackage) << extension;
}

// An extension needs a name before its dot, so ".app" has none. The last dot decides: "a.app.txt"
// ends in "txt", and "Tool.app." ends in nothing.
TEST(PackageExtensions, TakesTheExtensionAfterTheLastDotOfAName) {
    const std::vector<std::pair<std::string_view, bool>> cases = {
        {"Tool.app", true},
        {"Tool.APP", true},
        {"a.app.txt", false},
        {"txt.app", true},
        {".app", false},
        {"app", false},
        {"Tool.app.", false},
        {"", false},
    };
    for (const auto& [name, isPackage] : cases) EXPECT_EQ(hasPackageExtension(name), isPackage) << name;
}

TEST(PackageExtensions, KnowsTheBundleKindsMacsShowAsSingleItems) {
    // Folders that are packages by their extension alone, whatever type declarations a machine has.
    const std::string_view extensions[] = {
        "prefPane", "sparsebundle", "bundle", "framework", "plugin", "kext", "rtfd", "pkg", "mpkg",
        "xcodeproj", "xcworkspace", "pages", "numbers", "key", "photoslibrary", "wdgt", "saver", "appex",
        "qlgenerator", "mdimporter", "scptd", "SPARSEBUNDLE", "PrefPane", "Pages", "KEY"};
    for (std::string_view extension : extensions) {
        EXPECT_TRUE(isPackageExtension(extension)) << extension;
        EXPECT_TRUE(hasPackageExtension("Item." + std::string(extension))) << extension;
    }
    // Near misses such as "keys" beside "key" and "page" beside "pages" show that the whole
    // extension must match, not a prefix.
    for (std::string_view extension : {"keys", "page", "prefpan", "saverx", "dmg", "zip"})
        EXPECT_FALSE(isPackageExtension(extension)) << extension;
}
