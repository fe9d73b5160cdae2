#pragma once

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace tavrin {

// The mounted volumes a user may look at, asked without ever waiting on one that does not answer
// (a FUSE daemon stopped, a network share whose server is gone): each volume is checked on a
// thread of its own, and the caller waits only until a deadline. May be called on any thread.
namespace MountedVolumes {

struct Volume {
    QString rootPath;  // the mount point
    QString name;      // the label, else the mount point
};

struct Answer {
    std::vector<Volume> answered;     // in the order the mount table lists them
    std::vector<QString> unanswered;  // mount points that did not answer by the deadline
};

// How long a caller waits for the volumes by default.
constexpr std::chrono::milliseconds defaultDeadline{700};

// Which mount points are asked: those worth offering to a user (`offered`: not under /proc,
// /sys, /dev or /run, except /run/media), or every one that holds files (`all`: a trash may lie on
// /dev/shm), or those offered that are not network shares (`local`: what a search of the local
// volumes goes through).
enum class Places {
    offered,
    all,
    local
};

// Pseudo file systems and the automounter are always left out; a point mounted over twice is one
// volume. None when the mount table cannot be read. A mount point whose check from an earlier call
// still waits gets no second one and counts as unanswered.
std::optional<Answer> check(Places places = Places::offered, std::chrono::milliseconds deadline = defaultDeadline);

}  // namespace MountedVolumes

}  // namespace tavrin
