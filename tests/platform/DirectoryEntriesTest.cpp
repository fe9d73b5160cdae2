/*
 * Checks on real files that a FileDescriptor closes its number once and reports why an open
 * failed, and that DirectoryEntries lists a folder completely, batch by batch. The tests build a
 * tree in a TempDir, open a folder through FileDescriptor and lend its bare number to the reader,
 * while the descriptor keeps ownership. One std::error_code is passed through several calls in a
 * row, so some checks rely on a call resetting what an earlier one left.
 */
#include "platform/DirectoryEntries.h"
#include "platform/FileDescriptor.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <vector>

using namespace tavrin;

namespace {

// Asks the kernel, not the object: F_GETFD fails for a number that is not open. The answer holds
// only until the next open, which may be given the same number again.
bool isOpenNumber(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

// Uses EXPECT because ASSERT expands to a plain return, which a function with a result cannot
// contain. O_NOFOLLOW refuses a path whose last part is a link.
FileDescriptor openFolder(const std::string& path) {
    std::error_code error;
    FileDescriptor folder = FileDescriptor::openFolderAt(AT_FDCWD, path.c_str(), O_NOFOLLOW, error);
    EXPECT_FALSE(error) << path << ": " << error.message();
    return folder;
}

TEST(FileDescriptor, ClosesOnceWhateverOwnsItLast) {
    TempDir dir;
    std::error_code error;
    FileDescriptor first = FileDescriptor::openAt(AT_FDCWD, dir.write("file").c_str(), O_RDONLY, error);
    ASSERT_TRUE(first.isOpen()) << error.message();
    const int number = first.get();
    // Only O_RDONLY was passed in, so the flag has to come from openAt itself.
    EXPECT_NE(::fcntl(number, F_GETFD) & FD_CLOEXEC, 0) << "every descriptor is opened close-on-exec";

    FileDescriptor second(std::move(first));
    EXPECT_FALSE(first.isOpen());
    EXPECT_EQ(second.get(), number);
    FileDescriptor third;
    third = std::move(second);
    EXPECT_TRUE(isOpenNumber(number)) << "moving hands the descriptor on without closing it";
    {
        // release returns the bare number and leaves third without it; last must take it over at
        // once, or nobody would close it.
        const FileDescriptor last(third.release());
        EXPECT_TRUE(isOpenNumber(number)) << "release gives it up without closing";
    }
    EXPECT_FALSE(isOpenNumber(number)) << "the last owner closes it";

    FileDescriptor closedNow = FileDescriptor::openAt(AT_FDCWD, dir.file("file").c_str(), O_RDONLY, error);
    const int other = closedNow.get();
    EXPECT_FALSE(closedNow.close());
    EXPECT_FALSE(closedNow.isOpen());
    EXPECT_FALSE(isOpenNumber(other));
    EXPECT_FALSE(closedNow.close()) << "closing an empty descriptor is no failure";
}

TEST(FileDescriptor, OpensRelativeToAFolderAndSaysWhyNot) {
    TempDir dir;
    dir.write("folder/inside", "x");
    const FileDescriptor folder = openFolder(dir.file("folder"));
    ASSERT_TRUE(folder.isOpen());
    // Relative to the folder itself, not to its path: a rename of the folder changes nothing.
    ASSERT_EQ(::rename(dir.file("folder").c_str(), dir.file("renamed").c_str()), 0);
    std::error_code error;
    EXPECT_TRUE(FileDescriptor::openAt(folder.get(), "inside", O_RDONLY, error).isOpen()) << error.message();
    EXPECT_FALSE(error);

    // The target is relative to the folder that holds the link, so it leads to the renamed folder
    // beside it.
    ASSERT_EQ(::symlink("renamed", dir.file("link").c_str()), 0);
    struct Case {
        std::string path;
        std::errc expected;
    };
    // A regular file and a link both answer ENOTDIR: with O_NOFOLLOW the link itself is looked at,
    // and it is no folder.
    for (const Case& c : {Case{dir.file("missing"), std::errc::no_such_file_or_directory},
                          Case{dir.file("renamed/inside"), std::errc::not_a_directory},
                          Case{dir.file("link"), std::errc::not_a_directory}}) {
        SCOPED_TRACE(c.path);
        const FileDescriptor opened = FileDescriptor::openFolderAt(AT_FDCWD, c.path.c_str(), O_NOFOLLOW, error);
        EXPECT_FALSE(opened.isOpen());
        EXPECT_EQ(error, c.expected);
    }
    EXPECT_TRUE(FileDescriptor::openFolderAt(AT_FDCWD, dir.file("link").c_str(), 0, error).isOpen())
        << "without O_NOFOLLOW a final link is followed";
}

TEST(DirectoryEntries, ListsEveryEntryOnceAcrossBatchesWithItsTypeAndBytes) {
    TempDir dir;
    std::map<std::string, unsigned char> expected;
    // Names have 26 to 28 bytes, 8290 in all, so they cannot fit in one small buffer. With the
    // folder, the link and the odd name below, 303 entries are expected.
    for (int i = 0; i < 300; ++i) {
        const std::string name = "file-with-a-longish-name-" + std::to_string(i);
        dir.write("folder/" + name);
        expected[name] = DT_REG;
    }
    dir.mkdir("folder/sub");
    expected["sub"] = DT_DIR;
    ASSERT_EQ(::symlink("sub", dir.file("folder/link").c_str()), 0);
    expected["link"] = DT_LNK;
    // A lone 0xE9 would have to start a three-byte UTF-8 sequence, so this name survives only if
    // it is passed on as bytes and never decoded.
    const std::string notUtf8 = "caf\xe9";
    dir.write("folder/" + notUtf8);
    expected[notUtf8] = DT_REG;

    const FileDescriptor folder = openFolder(dir.file("folder"));
    DirectoryEntries reader(1024);  // far less than the folder holds, so that it takes many batches
    std::map<std::string, unsigned char> seen;
    int batches = 0;
    std::error_code error;
    // readBatch returns false both at the end and on failure; only the error checked after the
    // loop tells the two apart.
    while (reader.readBatch(folder.get(), error)) {
        ++batches;
        reader.forEachInBatch([&](const DirectoryEntry& entry) {
            // emplace reports false for a name already present, which catches an entry repeated at
            // the border of two batches.
            EXPECT_TRUE(seen.emplace(std::string(entry.nameBytes()), entry.type).second) << entry.name;
            // The link is looked up without following it, as its entry carries its own inode and
            // not that of sub.
            struct stat status {};
            ASSERT_EQ(::fstatat(folder.get(), entry.name, &status, AT_SYMLINK_NOFOLLOW), 0) << entry.name;
            EXPECT_EQ(entry.inode, status.st_ino) << entry.name;
        });
    }
    EXPECT_FALSE(error);
    EXPECT_GT(batches, 1);
    // A file system that does not give types says DT_UNKNOWN; the names must still all be there.
    for (auto& [name, type] : seen) {
        if (type == DT_UNKNOWN) type = expected[name];
    }
    EXPECT_EQ(seen, expected);
}

TEST(DirectoryEntries, NamesAnswerWhatCannotBeListed) {
    TempDir dir;
    dir.mkdir("empty");
    // Starts with an error set, so that the check below shows that names clears it on success.
    std::error_code error = std::make_error_code(std::errc::io_error);
    // The temporary descriptor lives to the end of the full expression, so the folder is still
    // open while names reads it.
    EXPECT_TRUE(DirectoryEntries::names(openFolder(dir.file("empty")).get(), error).empty());
    EXPECT_FALSE(error) << "an empty folder is no failure";

    const FileDescriptor file = FileDescriptor::openAt(AT_FDCWD, dir.write("file").c_str(), O_RDONLY, error);
    ASSERT_TRUE(file.isOpen());
    EXPECT_TRUE(DirectoryEntries::names(file.get(), error).empty());
    EXPECT_EQ(error, std::errc::not_a_directory);

    DirectoryEntries reader;
    // Has to succeed and load entries first; otherwise the count of zero below would prove
    // nothing.
    ASSERT_TRUE(reader.readBatch(openFolder(dir.path()).get(), error));
    EXPECT_FALSE(reader.readBatch(-1, error));
    EXPECT_EQ(error, std::errc::bad_file_descriptor);
    int visited = 0;
    reader.forEachInBatch([&](const DirectoryEntry&) { ++visited; });
    EXPECT_EQ(visited, 0) << "a failed read leaves no entries of an earlier batch behind";
}

// A folder below a root is reached by its path from there only where no part of it is a link
// and it leads nowhere above the root.
TEST(FileDescriptor, OpensAFolderBelowTheRootOnlyByAPathWithoutLinks) {
    TempDir dir;
    dir.write("root/sub/inner/file");
    dir.write("outside/file");
    ASSERT_EQ(::symlink("sub", dir.file("root/link").c_str()), 0);
    ASSERT_EQ(::symlink("../../outside", dir.file("root/sub/away").c_str()), 0);
    std::error_code error;
    const FileDescriptor root = FileDescriptor::openFolderAt(AT_FDCWD, dir.file("root").c_str(), 0, error);
    ASSERT_TRUE(root);
    // Kept in a variable because the case holds only a pointer to its characters.
    const std::string outside = dir.file("outside");
    struct Case {
        const char* path;
        int error;  // 0: opened
    };
    // The error tells where a path went wrong. A link as the last part is simply no folder
    // (ENOTDIR), a link on the way is ELOOP, and leaving the root by ".." or an absolute path is
    // EXDEV. A ".." that stays inside, as in "sub/../sub/inner", is allowed.
    for (const Case& c : {Case{".", 0}, Case{"sub", 0}, Case{"sub/inner", 0}, Case{"sub/../sub/inner", 0},
                          Case{"link", ENOTDIR}, Case{"link/inner", ELOOP}, Case{"sub/away", ENOTDIR},
                          Case{"..", EXDEV}, Case{"../outside", EXDEV}, Case{outside.c_str(), EXDEV},
                          Case{"sub/inner/file", ENOTDIR}, Case{"gone", ENOENT}}) {
        const FileDescriptor opened = FileDescriptor::openFolderToListBelow(root.get(), c.path, error);
        // Comes before the expectations, since without the system call every case would end in
        // this same error.
        if (error == std::errc::function_not_supported) GTEST_SKIP() << "the kernel lacks openat2";
        EXPECT_EQ(opened.isOpen(), c.error == 0) << c.path;
        EXPECT_EQ(error.value(), c.error) << c.path;
    }
}

}  // namespace
