#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <fstream>

#include "list_window/ListRowFacts.h"
#include "list_window/ListTestSupport.h"
#include "platform/ExtendedAttributes.h"
#include "support/ExfatVolume.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::list;

// The quick reading must show exactly what the views show, for every kind of item.
TEST(ListRowFacts, TheStatusReadingAgreesWithTheViews) {
    TempDir dir;
    dir.write("file.txt", "12345");
    dir.mkdir("folder");
    ::symlink("file.txt", dir.file("link-to-file").c_str());
    ::symlink("folder", dir.file("link-to-folder").c_str());
    ::symlink("nothing", dir.file("dangling").c_str());
    ::mkfifo(dir.file("pipe").c_str(), 0644);
    dir.write("folder/inner.txt", "1234567");
    std::vector<std::string> names = {"file.txt", "folder", "folder/inner.txt", "link-to-file",
                                      "link-to-folder", "dangling", "pipe", "missing",
                                      "missing-folder/x", "link-to-folder/inner.txt"};
    if (dir.supportsUserAttributes()) {
        const std::string forked = dir.write("forked", "abc");
        ::setxattr(forked.c_str(), "user.com.apple.ResourceFork", "fork!", 5, 0);
        names.push_back("forked");
    }

    // One held folder for all, as a run of rows shares it, moving between folders as the names do.
    ParentFolder folder;
    for (const std::string& name : names) {
        const Path path = pathOf(dir.file(name));
        const ListRowFacts quick = ListRowFacts::fromStatus(path.posixPath(), folder);
        const ListRowFacts viewed = ListRowFacts::fromViews(path);
        EXPECT_EQ(quick.datesRead, viewed.datesRead) << name;
        EXPECT_EQ(quick.creationDate, viewed.creationDate) << name;
        EXPECT_EQ(quick.lastModifiedDate, viewed.lastModifiedDate) << name;
        EXPECT_EQ(quick.isFolder, viewed.isFolder) << name;
        EXPECT_EQ(quick.byteCount, viewed.byteCount) << name;
    }
    EXPECT_EQ(ListRowFacts::fromStatus(dir.file("file.txt"), folder).byteCount, 5);
    EXPECT_EQ(ListRowFacts::fromStatus(dir.file("folder/inner.txt"), folder).byteCount, 7);
    EXPECT_TRUE(ListRowFacts::fromStatus("/", folder).isFolder);
    if (dir.supportsUserAttributes()) {
        EXPECT_EQ(ListRowFacts::fromStatus(dir.file("forked"), folder).byteCount, 8);
    }
}

// On a Mac's exFAT disk a file's resource fork is in the "._" file beside it, and counts in the
// row's size as the views count it.
TEST(ListRowFacts, CountsAResourceForkKeptInAnAppleDoubleFile) {
    TempDir dir;
    const ExfatVolume volume(dir);
    if (!volume.usable()) GTEST_SKIP() << volume.reason();
    std::ofstream(volume.file("forked")) << "abc";
    ExtendedAttributes::set(volume.file("forked"), ExtendedAttributes::resourceFork, "fork!");
    std::ofstream(volume.file("plain")) << "abcd";

    ParentFolder folder;
    EXPECT_EQ(ListRowFacts::fromStatus(volume.file("forked"), folder).byteCount, 8);
    EXPECT_EQ(ListRowFacts::fromStatus(volume.file("plain"), folder).byteCount, 4);
    EXPECT_EQ(ListRowFacts::fromViews(pathOf(volume.file("forked"))).byteCount, 8);
}
