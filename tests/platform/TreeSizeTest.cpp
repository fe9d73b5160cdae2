/*
 * Walks real directory trees in a temporary folder and checks the summed size against a total
 * worked out by hand. One tree is nested past PATH_MAX, the other holds folders the process may
 * not open. The log capture starts only after the tree is built, so what it holds comes from the
 * walk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <climits>
#include <string>

#include "platform/TreeSize.h"
#include "support/DeepTree.h"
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
