#include <gtest/gtest.h>

#include "platform/PackageExtensions.h"

TEST(PackageExtensions, KnowsPackagesInAnyCase) {
    const std::vector<std::pair<std::string_view, bool>> cases = {
        {"app", true}, {"APP", true},  {"Framework", true}, {"photoslibrary", true},
        {"", false},   {"ap", false},  {"apps", false},     {"txt", false},
    };
    for (const auto& [extension, isPackage] : cases) EXPECT_EQ(isPackageExtension(extension), isPackage) << extension;
}
