#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <thread>

#include "platform/FileDescriptor.h"
#include "platform/OwnDescriptorTable.h"
#include "support/HeldDescriptors.h"
#include "support/TempDir.h"

using namespace tavrin;

namespace {

bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

// The thread keeps the one descriptor it was given and none of the others; what it opens and
// closes there, at numbers the process uses for other files, leaves the process's as they were.
TEST(OwnDescriptorTable, AThreadKeepsOnlyWhatItWasGiven) {
    TempDir dir;
    std::error_code error;
    // Kept at a number above the process's others, so that those below it are free in the table.
    const FileDescriptor folder = FileDescriptor::openFolderAt(AT_FDCWD, dir.path().c_str(), 0, error);
    ASSERT_TRUE(folder);
    const FileDescriptor kept(::fcntl(folder.get(), F_DUPFD_CLOEXEC, 200));
    ASSERT_TRUE(kept);
    const HeldDescriptors held(dir, 8);
    const int other = ::open(dir.file("held0").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);

    bool own = false, keptOpen = false, otherOpen = true, opened = false;
    std::thread([&] {
        own = OwnDescriptorTable::keepOnly(kept.get());
        if (!own) return;
        keptOpen = isOpen(kept.get());
        otherOpen = isOpen(other);
        // Numbers below the kept one are free in this table: opening takes one of them.
        const FileDescriptor mine = FileDescriptor::openAt(kept.get(), "held1", O_RDONLY, error);
        opened = mine && mine.get() < kept.get();
    }).join();
    EXPECT_TRUE(isOpen(other));
    ::close(other);
    if (!own) GTEST_SKIP() << "the kernel cannot give a thread a table of its own";
    EXPECT_TRUE(keptOpen);
    EXPECT_FALSE(otherOpen);
    EXPECT_TRUE(opened);
    held.expectIntact();
}

}  // namespace
