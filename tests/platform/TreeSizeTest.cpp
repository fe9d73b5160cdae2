#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ExtendedAttributes.h"
#include "platform/TreeSize.h"
#include "support/DeepTree.h"
#include "support/ExfatVolume.h"
#include "support/HeldDescriptors.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WithoutFileAccessOverride.h"

using namespace tavrin;

namespace {

TEST(TreeSize, CountsATreeDeeperThanPathMaxWhole) {
    TempDir dir;
    DeepTree tree(dir.path(), 26, 200);
    ASSERT_EQ(tree.levels(), 26);
    // Guards the premise: with a deepest path that fitted in PATH_MAX, the test would pass without
    // showing anything about long paths.
    ASSERT_GT(tree.path(25).size(), size_t(PATH_MAX));
    int64_t expected = 0;
    for (int level = 0; level < tree.levels(); ++level) {
        ASSERT_TRUE(tree.write(level, "file", std::string(size_t(90 + level), 'x')));
        // Sizes run from 90 at level 0 to 115 at level 25, 2665 in all, so the shortfall points to
        // the level that was missed.
        expected += 90 + level;
    }
    // The resource fork of the deepest file counts too, read relative to its folder.
    const FileDescriptor deepest = tree.write(25, "forked", "data");
    const std::string fork(300, 'r');
    // A file system without user attributes refuses this call, and the 300 bytes are then not
    // expected.
    if (fsetxattr(deepest.get(), "user.com.apple.ResourceFork", fork.data(), fork.size(), 0) == 0) expected += 300;
    expected += 4;

    LogCapture log;
    EXPECT_EQ(TreeSize::sumOfSizes(tree.path(0)), expected);
    EXPECT_FALSE(log.contains("could not be read"));
}

// Folders go to other walkers by their path below the root, but those whose path from there is
// longer than one call takes stay with the walker that found them: a tree that branches at every
// level of a chain deeper than PATH_MAX is counted whole, however many walkers read it, and the
// walkers' descriptor tables leave the process's as they were.
TEST(TreeSize, CountsATreeBranchingBeyondPathMaxWholeOnEveryWalker) {
    TempDir dir;
    DeepTree tree(dir.path(), 26, 200);
    ASSERT_EQ(tree.levels(), 26);
    const HeldDescriptors held(dir, 16);
    // Removed before the chain, which must be empty by then; by descriptors, past PATH_MAX.
    struct Branches {
        std::vector<std::pair<int, std::string>> made;
        ~Branches() {
            for (const auto& [above, name] : made) {
                std::error_code error;
                const FileDescriptor folder = FileDescriptor::openFolderAt(above, name.c_str(), O_NOFOLLOW, error);
                if (folder) ::unlinkat(folder.get(), "file", 0);
                ::unlinkat(above, name.c_str(), AT_REMOVEDIR);
            }
        }
    } branches;
    int64_t expected = 0;
    for (int level = 0; level < tree.levels(); ++level) {
        for (int branch = 0; branch < 6; ++branch) {
            const std::string name = "branch" + std::to_string(branch);
            ASSERT_EQ(::mkdirat(tree.folder(level), name.c_str(), 0755), 0);
            branches.made.emplace_back(tree.folder(level), name);
            std::error_code error;
            const FileDescriptor folder = FileDescriptor::openFolderAt(tree.folder(level), name.c_str(), 0, error);
            const FileDescriptor file = FileDescriptor::openAt(folder.get(), "file", O_WRONLY | O_CREAT, 0644, error);
            const std::string contents(size_t(level * 10 + branch + 1), 'x');
            ASSERT_EQ(::write(file.get(), contents.data(), contents.size()), ssize_t(contents.size()));
            expected += int64_t(contents.size());
        }
    }

    LogCapture log;
    for (int round = 0; round < 3; ++round) EXPECT_EQ(TreeSize::sumOfSizes(dir.path()), expected);
    EXPECT_FALSE(log.contains("could not be read"));
    held.expectIntact();
}

// The total is the sum of what the folders list: each name of a file counts, in one folder or
// in several, while a folder that holds no file of its own adds nothing.
TEST(TreeSize, CountsAFileOnceForEachOfItsNames) {
    TempDir dir;
    dir.write("a/file", QByteArray(1000, 'x'));
    dir.write("single", "123");
    ::mkdir(dir.file("b").c_str(), 0755);
    for (const char* name : {"a/second", "b/third", "fourth"})
        ASSERT_EQ(::link(dir.file("a/file").c_str(), dir.file(name).c_str()), 0) << name;
    struct stat status {};
    ASSERT_EQ(::stat(dir.file("a/file").c_str(), &status), 0);
    ASSERT_EQ(status.st_nlink, 4u);

    EXPECT_EQ(TreeSize::sumOfSizes(dir.path()), 4 * 1000 + 3);
    EXPECT_EQ(TreeSize::sumOfSizes(dir.file("b")), 1000);
}

// Most files' attribute names are listed before their fork is read: a fork counts beside other
// attributes, and among more names than one listing holds, and other attributes add nothing.
TEST(TreeSize, CountsForksBesideOtherAttributes) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    int64_t expected = 0;
    for (int i = 0; i < 20; ++i) {
        const std::string file = dir.write("files/plain" + std::to_string(i), "12");
        const std::string commented = dir.write("files/commented" + std::to_string(i), "123");
        ExtendedAttributes::set(commented, ExtendedAttributes::finderComment, "a comment");
        expected += 2 + 3;
    }
    const std::string forked = dir.write("files/forked", "data");
    ExtendedAttributes::set(forked, ExtendedAttributes::finderComment, "a comment");
    ExtendedAttributes::set(forked, ExtendedAttributes::resourceFork, QByteArray(1000, 'r'));
    const std::string crowded = dir.write("files/crowded", "x");
    for (int i = 0; i < 40; ++i)
        ExtendedAttributes::set(crowded, "other attribute with a long name " + std::to_string(i), "x");
    ExtendedAttributes::set(crowded, ExtendedAttributes::resourceFork, QByteArray(300, 'r'));
    expected += 4 + 1000 + 1 + 300;

    EXPECT_EQ(TreeSize::sumOfSizes(dir.path()), expected);
}

TEST(TreeSize, LogsWhatItCouldNotReadOnceForTheWholeWalk) {
    TempDir dir;
    dir.write("readable/file", "12345");
    for (const char* locked : {"locked1", "locked2", "readable/locked3"}) {
        dir.write(std::string(locked) + "/hidden", "never counted");
        ::chmod(dir.file(locked).c_str(), 0);
    }
    // Root opens folders even at mode 0, which would leave nothing unreadable to log.
    WithoutFileAccessOverride asOrdinaryUser;
    if (canOpenFolder(dir.file("locked1"))) GTEST_SKIP() << "this user reads every folder";

    LogCapture log;
    EXPECT_EQ(TreeSize::sumOfSizes(dir.path()), 5);
    // The text stops at the slash because the order in which folders are visited is not fixed, so
    // any of the three may come first.
    EXPECT_EQ(log.count("the total leaves out what could not be read. folder=" + dir.path() +
                        " count=3 first=" + dir.path() + "/"),
              1u);
    EXPECT_EQ(log.count("could not be read"), 1u);
}

}  // namespace

namespace {

// On a Mac's exFAT disk an item's resource fork is in the "._" file beside it: the fork counts
// with its item, the "._" file not again; an orphan "._" file is an item of its own.
TEST(TreeSize, CountsResourceForksInAppleDoubleFilesOnExfat) {
    TempDir dir;
    const ExfatVolume volume(dir);
    if (!volume.usable()) GTEST_SKIP() << volume.reason();
    std::filesystem::create_directories(volume.file("sub"));
    std::ofstream(volume.file("sub/forked")) << "data";
    ExtendedAttributes::set(volume.file("sub/forked"), ExtendedAttributes::resourceFork, QByteArray(1000, 'r'));
    ExtendedAttributes::set(volume.file("sub/forked"), ExtendedAttributes::finderComment, "a comment");
    std::ofstream(volume.file("._gone")) << "orphan";
    ASSERT_TRUE(std::filesystem::exists(volume.file("sub/._forked")));

    EXPECT_EQ(TreeSize::sumOfSizes(volume.path()), 4 + 1000 + 6);
}

}  // namespace
