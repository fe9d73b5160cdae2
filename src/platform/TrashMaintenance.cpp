#include "platform/TrashMaintenance.h"

#include "platform/SystemError.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tavrin {

namespace TrashMaintenance {
namespace {

// An open folder whose entries can be listed; closes itself.
class Folder {
public:
    Folder(int parent, const char* name) {
        const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            error_ = errno;
            return;
        }
        stream_ = ::fdopendir(fd);
        if (stream_ == nullptr) {
            error_ = errno;
            ::close(fd);
        }
    }
    ~Folder() {
        if (stream_ != nullptr) ::closedir(stream_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool isOpen() const { return stream_ != nullptr; }
    // Why the folder could not be opened (an errno value), or 0.
    int error() const { return error_; }
    int fd() const { return ::dirfd(stream_); }

    // The names in the folder, without "." and "..".
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        ::rewinddir(stream_);
        errno = 0;
        while (const dirent* entry = ::readdir(stream_)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                result.emplace_back(entry->d_name);
            }
        }
        if (errno != 0) throwSystemError(errno, "readdir");
        return result;
    }

private:
    DIR* stream_ = nullptr;
    int error_ = 0;
};

class Emptying {
public:
    void removeTree(int parent, const std::string& name, dev_t device, const std::string& shownPath) {
        struct stat st {};
        if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) fail(shownPath, errno);
            return;
        }
        if (S_ISDIR(st.st_mode)) {
            if (st.st_dev != device) {
                fail(shownPath, EXDEV);
                return;
            }
            // A folder the owner made read-only can still be emptied by its owner.
            const mode_t needed = S_IRWXU;
            if ((st.st_mode & needed) != needed && st.st_uid == ::geteuid()) {
                ::fchmodat(parent, name.c_str(), (st.st_mode & 07777) | needed, 0);
            }
            Folder folder(parent, name.c_str());
            if (!folder.isOpen()) {
                fail(shownPath, folder.error());
                return;
            }
            try {
                for (const auto& child : folder.names()) removeTree(folder.fd(), child, device, shownPath + "/" + child);
            } catch (const std::system_error& error) {
                fail(shownPath, error.code().value());
                return;
            }
            if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0) fail(shownPath, errno);
        } else if (::unlinkat(parent, name.c_str(), 0) != 0 && errno != ENOENT) {
            fail(shownPath, errno);
        }
    }

    void removeFile(int parent, const std::string& name, const std::string& shownPath) {
        if (::unlinkat(parent, name.c_str(), 0) != 0 && errno != ENOENT) fail(shownPath, errno);
    }

    void empty(const TrashDirectory& trash) {
        Folder root(AT_FDCWD, trash.root.c_str());
        if (!root.isOpen()) {
            if (root.error() != ENOENT) fail(trash.root, root.error());
            return;
        }
        struct stat rootStatus {};
        if (::fstat(root.fd(), &rootStatus) != 0) {
            fail(trash.root, errno);
            return;
        }
        Folder files(root.fd(), "files");
        Folder info(root.fd(), "info");
        for (const auto* folder : {&files, &info}) {
            if (!folder->isOpen() && folder->error() != ENOENT) {
                fail(folder == &files ? trash.files() : trash.info(), folder->error());
            }
        }
        if (files.isOpen()) {
            for (const auto& name : names(files, trash.files())) {
                const size_t failuresBefore = failures_.size();
                removeTree(files.fd(), name, rootStatus.st_dev, trash.files() + "/" + name);
                if (failures_.size() == failuresBefore && info.isOpen()) {
                    removeFile(info.fd(), name + ".trashinfo", trash.info() + "/" + name + ".trashinfo");
                }
            }
        }
        if (info.isOpen()) {
            for (const auto& name : names(info, trash.info())) {
                static const std::string suffix = ".trashinfo";
                if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
                const std::string item = name.substr(0, name.size() - suffix.size());
                struct stat st {};
                const bool itemGone = !files.isOpen() ||
                                      (::fstatat(files.fd(), item.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT);
                if (itemGone) removeFile(info.fd(), name, trash.info() + "/" + name);
            }
        }
        removeFile(root.fd(), "directorysizes", trash.root + "/directorysizes");
    }

    std::optional<std::string> report() const {
        if (failures_.empty()) return std::nullopt;
        std::string text;
        for (const auto& failure : failures_) text += (text.empty() ? "" : "; ") + failure;
        return text;
    }

private:
    std::vector<std::string> names(const Folder& folder, const std::string& shownPath) {
        try {
            return folder.names();
        } catch (const std::system_error& error) {
            fail(shownPath, error.code().value());
            return {};
        }
    }

    void fail(const std::string& path, int error) { failures_.push_back(path + ": " + std::strerror(error)); }

    std::vector<std::string> failures_;
};

}  // namespace

size_t count(const std::vector<TrashDirectory>& trashes) {
    size_t total = 0;
    for (const auto& trash : trashes) {
        Folder files(AT_FDCWD, trash.files().c_str());
        if (!files.isOpen()) {
            if (files.error() == ENOENT) continue;
            throwSystemError(files.error(), trash.files());
        }
        total += files.names().size();
    }
    return total;
}

std::optional<std::string> empty(const std::vector<TrashDirectory>& trashes) {
    Emptying emptying;
    for (const auto& trash : trashes) emptying.empty(trash);
    return emptying.report();
}

}  // namespace TrashMaintenance

}  // namespace tavrin
