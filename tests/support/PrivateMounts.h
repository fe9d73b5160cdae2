#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <string>

namespace tavrin {

// Mounts for a test, made in a mount namespace of the test's own so that nothing of the machine's
// mounts changes and whatever is left mounted vanishes with the test process. Needs
// CAP_SYS_ADMIN (tests run as root in CI); `usable()` is false elsewhere, and the test skips.
// The namespace is the calling thread's, and that of the threads it starts afterwards.
class PrivateMounts {
public:
    PrivateMounts()
        : usable_(::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) {}
    bool usable() const { return usable_; }

private:
    bool usable_;
};

// A bind mount of `source` on `target`, detached again when it goes.
class BindMount {
public:
    BindMount(const std::string& source, const std::string& target)
        : target_(target), mounted_(::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0) {}
    ~BindMount() {
        if (mounted_) ::umount2(target_.c_str(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    bool mounted() const { return mounted_; }

private:
    std::string target_;
    bool mounted_;
};

}  // namespace tavrin
