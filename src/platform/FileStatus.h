#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tavrin {

// What statx tells about one item. Birth time is absent on file systems that do not keep it.
struct FileStatus {
    enum class Follow {
        finalLink,
        noFinalLink
    };

    uint32_t mode = 0;
    uint32_t uid = 0;
    uint32_t gid = 0;
    uint64_t size = 0;
    uint64_t allocated = 0;  // bytes in allocated blocks
    uint64_t device = 0;
    uint64_t inode = 0;
    bool immutable = false;
    std::optional<struct statx_timestamp> birthTime;
    struct statx_timestamp modificationTime {};
    struct statx_timestamp accessTime {};

    bool isDirectory() const { return S_ISDIR(mode); }
    bool isSymbolicLink() const { return S_ISLNK(mode); }
    bool isRegularFile() const { return S_ISREG(mode); }

    // None when the item cannot be reached; errno tells why.
    static std::optional<FileStatus> of(const std::string& path, Follow follow);
    static std::optional<FileStatus> of(int directoryFd, const char* name, Follow follow);
    // The item an open descriptor refers to, whatever its path names now.
    static std::optional<FileStatus> ofDescriptor(int fd);
};

}  // namespace tavrin
