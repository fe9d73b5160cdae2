/*
 * Runs walks over small trees made in a temporary folder and checks what they hand back and what
 * they leave behind. The parameterized test compares the full set of paths for one and for four
 * workers; the last test drops a walk in the middle and looks at the process's descriptors
 * afterwards. Items are pulled from the walk in a loop of next and advance.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/CatalogSearch.h"
#include "platform/ExtendedAttributes.h"
#include "platform/VolumeWalk.h"
#include "support/HeldDescriptors.h"
#include "support/TempDir.h"

using namespace tavrin;

namespace {

constexpr uint32_t filesAndFolders = CatalogSearch::SRCHFS_MATCHFILES | CatalogSearch::SRCHFS_MATCHDIRS;

// Runs a walk to its end and collects the full paths. A set alone would hide an item handed back
// twice, so the result of each insert is checked as well. A walk that does not start fails the
// test and gives an empty set.
std::set<std::string> walked(const std::string& root, uint32_t options, unsigned threads) {
    std::error_code error;
    const auto walk = VolumeWalk::start(root, WalkFilter(options, "", true, false), threads, error);
    EXPECT_TRUE(walk) << error.message();
    std::set<std::string> paths;
    if (!walk) return paths;
    VolumeWalk::Item item{};
    while (walk->next(std::nullopt, item) == VolumeWalk::Next::item) {
        EXPECT_TRUE(paths.insert(VolumeWalk::joined(item.directory, item.name)).second) << "twice: " << item.name;
        walk->advance();
    }
    return paths;
}

}  // namespace

// A walk of one worker runs on a thread of its own; it must hand back what a walk of several
// does, skipping the same invisible folders and packages.
class VolumeWalkThreads : public testing::TestWithParam<unsigned> {};

TEST_P(VolumeWalkThreads, HandsBackEveryItemOnceAndSkipsWhatItIsToldTo) {
    TempDir dir;
    // The root is itself an item of the walk. With 40 folders of seven items each and Tool.app,
    // 282 paths are expected.
    std::set<std::string> expected = {dir.path()};
    for (int folder = 0; folder < 40; ++folder) {
        const std::string sub = "f" + std::to_string(folder);
        expected.insert(dir.mkdir(sub));
        expected.insert(dir.mkdir(sub + "/inner"));
        for (int file = 0; file < 5; ++file) expected.insert(dir.write(sub + "/inner/n" + std::to_string(file)));
    }
    // A package is handed back as an item but not entered, while an invisible folder is left out
    // together with its contents, so neither .hidden nor flagged is expected.
    expected.insert(dir.mkdir("Tool.app"));
    dir.write("Tool.app/inside");
    dir.write(".hidden/inside");
    const std::string flagged = dir.mkdir("flagged");
    dir.write("flagged/inside");
    unsigned char info[32] = {};
    info[8] = 0x40;  // invisible
    ASSERT_EQ(::setxattr(flagged.c_str(), ExtendedAttributes::linuxName(ExtendedAttributes::finderInfo).c_str(), info,
                         sizeof info, 0),
              0);

    const uint32_t skipping = filesAndFolders | CatalogSearch::SRCHFS_SKIPINVISIBLE | CatalogSearch::SRCHFS_SKIPPACKAGES;
    EXPECT_EQ(walked(dir.path(), skipping, GetParam()), expected);
}

INSTANTIATE_TEST_SUITE_P(OneWorkerOrSeveral, VolumeWalkThreads, testing::Values(1u, 4u));

// The one worker keeps descriptors of its own table: a walk stopped early must close them on
// that thread, never the process's descriptors of the same numbers.
TEST(VolumeWalk, AStoppedWalkOfOneWorkerLeavesTheProcessDescriptorsAsTheyWere) {
    TempDir dir;
    // The tree holds 6001 items with its root, so a walk dropped after its first item still has
    // nearly all of them to hand back.
    for (int folder = 0; folder < 2000; ++folder) dir.write("d" + std::to_string(folder) + "/a/f");
    const HeldDescriptors held(dir, 32);
    for (int round = 0; round < 3; ++round) {
        std::error_code error;
        auto walk = VolumeWalk::start(dir.path(), WalkFilter(filesAndFolders, "", true, false), 1, error);
        ASSERT_TRUE(walk);
        VolumeWalk::Item item{};
        ASSERT_EQ(walk->next(std::nullopt, item), VolumeWalk::Next::item);
        walk.reset();
    }
    held.expectIntact();
}
