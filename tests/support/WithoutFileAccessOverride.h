#pragma once

#include <dirent.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace tavrin {

// While it lives, the calling thread (and threads it starts) goes without the given capabilities
// (bits of CAP_* numbers below 32), so that tests running as root meet the checks an ordinary user
// meets. Capabilities are per thread: only the effective set is lowered, and it is restored on
// destruction.
class WithoutCapabilities {
public:
    explicit WithoutCapabilities(uint32_t capabilities) {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, saved_, sizeof lowered);
        lowered[0].effective &= ~capabilities;
        active_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutCapabilities() {
        if (active_) ::syscall(SYS_capset, &header_, saved_);
    }
    WithoutCapabilities(const WithoutCapabilities&) = delete;
    WithoutCapabilities& operator=(const WithoutCapabilities&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

// File permissions are obeyed, so that unreadable folders can be tested as root too.
class WithoutFileAccessOverride : public WithoutCapabilities {
public:
    WithoutFileAccessOverride() : WithoutCapabilities((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH)) {}
};

// Only an item's owner passes owner checks (O_NOATIME, chmod, utimensat with given dates).
class WithoutOwnerOverride : public WithoutCapabilities {
public:
    WithoutOwnerOverride() : WithoutCapabilities(1u << CAP_FOWNER) {}
};

// Whether this thread may open the folder, which with the override lowered tells whether a test of
// an unreadable folder can run at all (access(2) would answer with the real user's rights).
inline bool canOpenFolder(const std::string& path) {
    DIR* stream = ::opendir(path.c_str());
    if (stream == nullptr) return false;
    ::closedir(stream);
    return true;
}

}  // namespace tavrin
