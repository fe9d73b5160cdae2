#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/MountIdentity.h"

namespace tavrin {

// Removes items for good, each with everything below it, working relative to the folders it
// opens: a link is removed, never followed, and removal never leaves the mount it started on. A
// mount point below (another device, or a bind mount of the same file system) is left in place
// with what it holds, and reported. A folder its owner made unwritable is opened up first, so
// that its owner can empty it. Failures are collected, and the removal goes on past them.
class TreeRemoval {
public:
    struct Failure {
        std::string path;    // as the caller shows it
        std::string reason;  // the platform's error text, or why the item was left
    };
    // The device and inode an item must still have to be removed.
    struct Expected {
        dev_t device;
        ino_t inode;
    };

    // Everything removed must lie on the mount `within` is on.
    explicit TreeRemoval(const MountIdentity& within) : within_(within) {}

    // Removes `name` in the open folder `parent`; with `expected`, only when the entry is still
    // that item. `shownPath` names it in failures. True when it is gone (also when it was
    // already gone).
    bool remove(int parent, const std::string& name, const std::string& shownPath,
                const std::optional<Expected>& expected = std::nullopt);

    const std::vector<Failure>& failures() const { return failures_; }

private:
    bool removeFolder(int parent, const std::string& name, const std::string& shownPath, uid_t owner, mode_t mode,
                      const Expected& found);
    void fail(const std::string& path, std::string reason) { failures_.push_back({path, std::move(reason)}); }

    MountIdentity within_;
    std::vector<Failure> failures_;
};

}  // namespace tavrin
