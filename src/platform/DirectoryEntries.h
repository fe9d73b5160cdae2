#pragma once

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/LinuxDirent64.h"
#include "platform/SystemError.h"

namespace tavrin {

// One entry of a folder as the kernel lists it.
struct DirectoryEntry {
    const char* name;    // the name's bytes, NUL-terminated; valid until the reader reads again
    unsigned char type;  // d_type (DT_DIR, DT_REG, DT_LNK, ...); DT_UNKNOWN where the file system does not say
    uint64_t inode;

    std::string_view nameBytes() const { return name; }
};

// Lists a folder opened as a descriptor (FileDescriptor::openFolderAt) with getdents64, one
// buffer of entries at a time, leaving out "." and "..", in the order the disk gives them. Names
// are the kernel's bytes, so a name that is not UTF-8 comes through intact. A reader owns its
// buffer: a walk keeps one per thread for every folder it lists. A failed read answers its
// std::error_code (generic category); what was read before it has been handed out.
class DirectoryEntries {
public:
    static constexpr size_t defaultBufferSize = 64 * 1024;

    explicit DirectoryEntries(size_t bufferSize = defaultBufferSize)
        : buffer_(new char[bufferSize]), size_(bufferSize) {}

    // Reads the next batch of the folder's entries, from the descriptor's position on. False at the
    // end of the folder, and on a failure, which is then set in `error` (cleared otherwise).
    bool readBatch(int folder, std::error_code& error) {
        long read;
        do {
            read = ::syscall(SYS_getdents64, folder, buffer_.get(), size_);
        } while (read < 0 && errno == EINTR);
        if (read < 0) {
            error = lastSystemError();
            length_ = 0;
            return false;
        }
        error.clear();
        length_ = size_t(read);
        return read > 0;
    }

    // Calls visit(const DirectoryEntry&) for each entry of the batch read last.
    template <typename Visit>
    void forEachInBatch(Visit&& visit) const {
        for (size_t at = 0; at < length_;) {
            const auto* record = reinterpret_cast<const LinuxDirent64*>(buffer_.get() + at);
            at += record->d_reclen;
            if (isDotOrDotDot(record->d_name)) continue;
            visit(DirectoryEntry{record->d_name, record->d_type, record->d_ino});
        }
    }

    // Calls visit(const DirectoryEntry&) for every entry from the descriptor's position to the end.
    template <typename Visit>
    std::error_code forEach(int folder, Visit&& visit) {
        std::error_code error;
        while (readBatch(folder, error)) forEachInBatch(visit);
        return error;
    }

    // The names of every entry of the folder, from the descriptor's position to the end.
    static std::vector<std::string> names(int folder, std::error_code& error) {
        std::vector<std::string> result;
        DirectoryEntries reader;
        error = reader.forEach(folder, [&](const DirectoryEntry& entry) { result.emplace_back(entry.name); });
        return result;
    }

private:
    static bool isDotOrDotDot(const char* name) {
        return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
    }

    std::unique_ptr<char[]> buffer_;
    size_t size_;
    size_t length_ = 0;
};

}  // namespace tavrin
