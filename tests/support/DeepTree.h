#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/FileDescriptor.h"

namespace tavrin {

// A chain of folders below `base` whose paths grow longer than PATH_MAX, made and removed
// through descriptors, since paths that long cannot be handed to the system.
class DeepTree {
public:
    DeepTree(const std::string& base, int levels, size_t nameLength) {
        std::error_code error;
        base_ = FileDescriptor::openFolderAt(AT_FDCWD, base.c_str(), 0, error);
        std::string path = base;
        int parent = base_.get();
        for (int level = 0; level < levels && parent >= 0; ++level) {
            const std::string name = std::string(1, char('a' + level % 26)) + std::string(nameLength - 1, 'd');
            if (::mkdirat(parent, name.c_str(), 0755) != 0) break;
            folders_.push_back(FileDescriptor::openFolderAt(parent, name.c_str(), O_NOFOLLOW, error));
            names_.push_back(name);
            path += "/" + name;
            paths_.push_back(path);
            parent = folders_.back().get();
        }
    }
    ~DeepTree() {
        for (size_t level = folders_.size(); level-- > 0;) {
            for (const auto& [at, name] : files_) {
                if (at == level) ::unlinkat(folders_[level].get(), name.c_str(), 0);
            }
            ::unlinkat(level == 0 ? base_.get() : folders_[level - 1].get(), names_[level].c_str(), AT_REMOVEDIR);
        }
    }
    DeepTree(const DeepTree&) = delete;
    DeepTree& operator=(const DeepTree&) = delete;

    int levels() const { return int(folders_.size()); }
    // The folder at `level` (0: the top of the chain): its path, and its descriptor.
    const std::string& path(int level) const { return paths_[size_t(level)]; }
    int folder(int level) const { return folders_[size_t(level)].get(); }

    // A file in the folder at `level`; its descriptor, open for writing.
    FileDescriptor write(int level, const std::string& name, const std::string& contents) {
        std::error_code error;
        FileDescriptor file =
            FileDescriptor::openAt(folder(level), name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644, error);
        if (file && ::write(file.get(), contents.data(), contents.size()) == ssize_t(contents.size()))
            files_.emplace_back(size_t(level), name);
        return file;
    }

private:
    FileDescriptor base_;
    std::vector<FileDescriptor> folders_;
    std::vector<std::string> names_;
    std::vector<std::string> paths_;
    std::vector<std::pair<size_t, std::string>> files_;
};

}  // namespace tavrin
