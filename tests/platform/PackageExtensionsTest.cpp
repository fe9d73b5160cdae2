#include <gtest/gtest.h>

#include "platform/PackageExtensions.h"

using namespace tavrin;

TEST(PackageExtensions, KnowsPackagesInAnyCase) {
    const std::vector<std::pair<std::string_view, bool>> cases = {
        {"app", true}, {"APP", true},  {"Framework", true}, {"photoslibrary", true},
        {"", false},   {"ap", false},  {"apps", false},     {"txt", false},
    };
    for (const auto& [extension, isPackage] : cases) EXPECT_EQ(isPackageExtension(extension), isPackage) << extension;
}

TEST(PackageExtensions, TakesTheExtensionAfterTheLastDotOfAName) {
    const std::vector<std::pair<std::string_view, bool>> cases = {
        {"Tool.app", true}, {"Tool.APP", true}, {"a.app.txt", false}, {"txt.app", true},
        {".app", false},    {"app", false},     {"Tool.app.", false}, {"", false},
    };
    for (const auto& [name, isPackage] : cases) EXPECT_EQ(hasPackageExtension(name), isPackage) << name;
}
