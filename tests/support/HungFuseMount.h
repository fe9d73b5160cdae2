#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tavrin {

// A FUSE file system whose daemon does not answer: a child process holds the connection and is
// stopped with SIGSTOP before it has answered anything, so every call that touches the mount
// (statfs, stat, listing) waits, as it does on a stopped FUSE daemon or a share whose server is
// gone. Mounted in the caller's mount namespace (make a `PrivateMounts` first); needs /dev/fuse
// and CAP_SYS_ADMIN, else `usable()` is false and `reason()` says why. `end()` (also the
// destructor, and the watchdog `endAfter` sets) resumes the daemon, ends it, which ends the
// connection so that the waiting calls fail, and unmounts.
class HungFuseMount {
public:
    explicit HungFuseMount(const std::string& mountPoint) : mountPoint_(mountPoint) {
        const int connection = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
        if (connection < 0) {
            reason_ = "/dev/fuse cannot be opened";
            return;
        }
        const std::string options =
            "fd=" + std::to_string(connection) + ",rootmode=40000,user_id=" + std::to_string(::getuid()) +
            ",group_id=" + std::to_string(::getgid());
        if (::mount("tavrin-hung", mountPoint.c_str(), "fuse", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            ::close(connection);
            reason_ = "a FUSE file system cannot be mounted here (needs CAP_SYS_ADMIN and /dev/fuse)";
            return;
        }
        mounted_ = true;
        daemon_ = ::fork();
        if (daemon_ == 0) {
            for (;;) ::pause();  // holds the connection and answers nothing
        }
        ::close(connection);
        if (daemon_ < 0) {
            reason_ = "fork failed";
            end();
            return;
        }
        ::kill(daemon_, SIGSTOP);
        int status = 0;
        ::waitpid(daemon_, &status, WUNTRACED);
    }
    ~HungFuseMount() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        released.notify_all();
        if (watchdog_.joinable()) watchdog_.join();
        end();
    }
    HungFuseMount(const HungFuseMount&) = delete;
    HungFuseMount& operator=(const HungFuseMount&) = delete;

    bool usable() const { return mounted_ && daemon_ > 0; }
    const std::string& reason() const { return reason_; }
    // Whether the watchdog had to end the hang: something waited on the mount all that time.
    bool endedByWatchdog() {
        std::lock_guard lock(mutex_);
        return endedByWatchdog_;
    }

    // Ends the hang after `bound` at the latest, so that code under test that waits on the mount
    // (as it must not) comes back and the test can fail instead of hanging.
    void endAfter(std::chrono::seconds bound) {
        watchdog_ = std::thread([this, bound] {
            std::unique_lock lock(mutex_);
            if (!released.wait_for(lock, bound, [this] { return released_; })) {
                endedByWatchdog_ = true;
                lock.unlock();
                end();
            }
        });
    }

    void end() {
        std::lock_guard lock(endMutex_);
        if (daemon_ > 0) {
            ::kill(daemon_, SIGCONT);
            ::kill(daemon_, SIGKILL);
            ::waitpid(daemon_, nullptr, 0);
            daemon_ = -1;
        }
        if (mounted_) {
            ::umount2(mountPoint_.c_str(), MNT_DETACH);
            mounted_ = false;
        }
    }

private:
    std::string mountPoint_;
    std::string reason_;
    bool mounted_ = false;
    pid_t daemon_ = -1;
    std::mutex mutex_;
    std::mutex endMutex_;
    std::condition_variable released;
    bool released_ = false;
    bool endedByWatchdog_ = false;
    std::thread watchdog_;
};

}  // namespace tavrin
