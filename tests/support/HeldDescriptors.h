#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace tavrin {

// Files the test holds open, and how many descriptors the process had once they were: work that
// must leave the process's descriptors as they were (a walker with a table of its own closing a
// number of its own in the process's table, or leaving one open there) shows as one of these
// closed or become another file, or as a count that changed.
class HeldDescriptors {
public:
    HeldDescriptors(const TempDir& dir, int count) {
        for (int i = 0; i < count; ++i) {
            const int fd = ::open(dir.write("held" + std::to_string(i)).c_str(), O_RDONLY | O_CLOEXEC);
            struct stat status {};
            if (fd >= 0 && ::fstat(fd, &status) == 0) held_.emplace_back(fd, status.st_ino);
        }
        open_ = openCount();
    }
    ~HeldDescriptors() {
        for (const auto& [fd, inode] : held_) ::close(fd);
    }
    HeldDescriptors(const HeldDescriptors&) = delete;
    HeldDescriptors& operator=(const HeldDescriptors&) = delete;

    void expectIntact() const {
        EXPECT_EQ(openCount(), open_);
        for (const auto& [fd, inode] : held_) {
            struct stat status {};
            EXPECT_EQ(::fstat(fd, &status), 0) << "descriptor " << fd << " was closed";
            EXPECT_EQ(status.st_ino, inode) << "descriptor " << fd << " is another file";
        }
    }

private:
    static long openCount() { return long(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {})); }

    std::vector<std::pair<int, ino_t>> held_;
    long open_ = 0;
};

}  // namespace tavrin
