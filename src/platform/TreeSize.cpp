#include "platform/TreeSize.h"

#include "platform/ExtendedAttributes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace {

// The record getdents64 fills in; the kernel's layout.
struct LinuxDirent64 {
    uint64_t d_ino;
    int64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

class Walker {
public:
    explicit Walker(TreeSize::Options options)
        : options_(options), forkName_(ExtendedAttributes::linuxName(ExtendedAttributes::resourceFork)),
          buffer_(size_t(1) << 16) {}

    // `path` is the folder's path, for the attribute calls that take one.
    void walk(int folderFd, std::string& path) {
        struct stat own {};
        if (fstat(folderFd, &own) != 0) return;
        const auto key = std::make_pair(uint64_t(own.st_dev), uint64_t(own.st_ino));
        if (!ancestors_.insert(key).second) return;
        std::vector<std::string> subfolders;
        for (;;) {
            const long read = syscall(SYS_getdents64, folderFd, buffer_.data(), buffer_.size());
            if (read <= 0) break;
            for (long at = 0; at < read;) {
                const auto* entry = reinterpret_cast<const LinuxDirent64*>(buffer_.data() + at);
                at += entry->d_reclen;
                const char* name = entry->d_name;
                if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
                if (entry->d_type == DT_DIR) {
                    subfolders.emplace_back(name);
                    continue;
                }
                struct statx status {};
                const unsigned mask = entry->d_type == DT_UNKNOWN ? STATX_SIZE | STATX_TYPE : STATX_SIZE;
                if (statx(folderFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &status) != 0) continue;
                if (entry->d_type == DT_UNKNOWN && S_ISDIR(status.stx_mode)) {
                    subfolders.emplace_back(name);
                    continue;
                }
                total_ += int64_t(status.stx_size);
                const bool regular = entry->d_type == DT_REG || (entry->d_type == DT_UNKNOWN && S_ISREG(status.stx_mode));
                if (options_.includeResourceForks && regular) total_ += forkSize(path, name);
            }
        }
        for (const std::string& name : subfolders) {
            const int fd = openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) continue;
            const size_t length = path.size();
            path += '/';
            path += name;
            walk(fd, path);
            path.resize(length);
            close(fd);
        }
        ancestors_.erase(key);
    }

    int64_t total() const { return total_; }

private:
    int64_t forkSize(std::string& path, const char* name) {
        const size_t length = path.size();
        path += '/';
        path += name;
        const ssize_t size = lgetxattr(path.c_str(), forkName_.c_str(), nullptr, 0);
        path.resize(length);
        return size > 0 ? size : 0;
    }

    TreeSize::Options options_;
    std::string forkName_;
    std::vector<char> buffer_;
    std::set<std::pair<uint64_t, uint64_t>> ancestors_;
    int64_t total_ = 0;
};

}  // namespace

namespace TreeSize {

int64_t sumOfSizes(const std::string& folder, Options options) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    Walker walker(options);
    std::string path = folder;
    walker.walk(fd, path);
    close(fd);
    return walker.total();
}

}  // namespace TreeSize
