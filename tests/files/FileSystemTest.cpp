/*
 * Runs the default file system's queries, listings and create calls against real items in a
 * temporary folder, reached through Paths that pathOf makes. Google Test builds the fixture anew
 * for every test, so no test sees items made by another. Failures come back in different ways and
 * the tests pin which: an empty optional, a thrown std::system_error, or just a log line, which a
 * LogCapture alive during the call picks up.
 */
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "support/PathOf.h"
#include "support/WithoutFileAccessOverride.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

using namespace tavrin;

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    FileSystem& fs = *FileSystems::defaultFileSystem();
    TempDir dir;
};

TEST_F(FileSystemTest, ExistenceAndFolderTestsFollowFinalLinks) {
    dir.write("file");
    dir.mkdir("folder");
    dir.mkdir("App.app");
    // A relative link target is resolved from the folder that holds the link, so "folder" means
    // the one made above, whatever the working directory is.
    symlink("missing", dir.file("dangling").c_str());
    symlink("folder", dir.file("toFolder").c_str());
    mkfifo(dir.file("fifo").c_str(), 0600);
    struct Case {
        const char* name;
        bool exists;
        bool isDirectory;
    };
    for (const Case& c : {Case{"file", true, false}, Case{"folder", true, true}, Case{"App.app", true, true},
                          Case{"dangling", false, false}, Case{"toFolder", true, true}, Case{"fifo", true, false},
                          Case{"missing", false, false}}) {
        SCOPED_TRACE(c.name);
        const Path path = pathOf(dir.file(c.name));
        EXPECT_EQ(fs.exists(path), c.exists);
        EXPECT_EQ(fs.isDirectory(path), c.isDirectory);
    }
}

TEST_F(FileSystemTest, ListingGivesEveryEntryAsChildPaths) {
    dir.write("folder/.hidden");
    dir.write("folder/visible");
    dir.mkdir("folder/sub");
    dir.mkdir("empty");
    const Path folder = pathOf(dir.file("folder"));
    auto entries = fs.contentsOf(folder);
    ASSERT_TRUE(entries.has_value());
    std::vector<QString> names;
    for (const Path& entry : *entries) {
        names.push_back(entry.name());
        EXPECT_EQ(entry.parent(), folder);
        EXPECT_EQ(entry.fileSystem(), folder.fileSystem());
        // The same Path as one made from the item's own path.
        EXPECT_EQ(entry, pathOf(entry.posixPath()));
    }
    // The order of directory entries is not fixed, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<QString>{".hidden", "sub", "visible"}));

    const auto empty = fs.contentsOf(pathOf(dir.file("empty")));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(FileSystemTest, ListingANameThatIsNotUtf8KeepsItsBytes) {
    // Byte 0xE9 starts a three-byte sequence in UTF-8, but "." cannot continue one, so this name
    // is not valid UTF-8 and a plain decode and encode would lose the byte.
    const std::string name = "caf\xe9.txt";
    dir.write(name, "x");
    const auto entries = fs.contentsOf(pathOf(dir.path()));
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->front().posixPath(), dir.file(name));
    EXPECT_TRUE(fs.exists(entries->front()));
}

TEST_F(FileSystemTest, ListingWhatIsNotAReadableFolder) {
    LogCapture log;
    dir.write("file");
    EXPECT_FALSE(fs.contentsOf(pathOf(dir.file("file"))).has_value());
    EXPECT_FALSE(fs.contentsOf(pathOf(dir.file("missing"))).has_value());
    // Neither refusal above is logged. This has to be checked before the locked folder below adds
    // its message to the same capture.
    EXPECT_TRUE(log.messages().empty());

    WithoutFileAccessOverride asOrdinaryUser;
    dir.mkdir("locked");
    chmod(dir.file("locked").c_str(), 0);
    // Mode 0 stops only a user without an override; where the folder still opens, the denied case
    // cannot be produced.
    if (canOpenFolder(dir.file("locked"))) GTEST_SKIP() << "this user reads every folder";
    EXPECT_FALSE(fs.contentsOf(pathOf(dir.file("locked"))).has_value());
    EXPECT_EQ(log.count("failed to get directory contents. error=Permission denied"), 1u);
}

TEST_F(FileSystemTest, VolumeOfAMissingItemIsUnknown) {
    EXPECT_EQ(pathOf(dir.file("missing")).volume(), "Unknown");
    EXPECT_FALSE(fs.volumeName(pathOf(dir.file("missing"))).has_value());
    EXPECT_TRUE(fs.volumeName(pathOf(dir.path())).has_value());
}

TEST_F(FileSystemTest, CreatingFoldersAndFiles) {
    fs.createDirectory(pathOf(dir.file("a/b/c")));
    EXPECT_TRUE(fs.isDirectory(pathOf(dir.file("a/b/c"))));
    dir.write("plain");
    EXPECT_THROW(fs.createDirectory(pathOf(dir.file("plain/sub"))), std::system_error);
    LogCapture log;
    fs.createFile(pathOf(dir.file("new")));
    EXPECT_TRUE(fs.exists(pathOf(dir.file("new"))));
    EXPECT_TRUE(log.messages().empty());
    dir.write("kept", "contents");
    fs.createFile(pathOf(dir.file("kept")));
    // "contents" is 8 bytes long, so a size of 8 shows that createFile left the existing file
    // untruncated.
    EXPECT_EQ(fs.basicAttributes(pathOf(dir.file("kept")))->totalSize().actual, 8);
    // createFile answers nothing, so a file it did not make is at least logged.
    EXPECT_EQ(log.count("failed to create file. path=" + dir.file("kept") + " error=File exists"), 1u);
}

TEST_F(FileSystemTest, ListingALinkToAFolderListsTheFolder) {
    dir.write("folder/inside");
    ASSERT_EQ(symlink("folder", dir.file("link").c_str()), 0);
    const Path link = pathOf(dir.file("link"));
    const auto entries = fs.contentsOf(link);
    ASSERT_TRUE(entries.has_value()) << "a link to a folder is a folder to the interface";
    ASSERT_EQ(entries->size(), 1u);
    // The entry keeps the path that was asked for, link/inside, rather than the resolved
    // folder/inside.
    EXPECT_EQ(entries->front().posixPath(), dir.file("link/inside"));
}

}  // namespace
