/*
 * Runs outside programs and uses them to build an exFAT volume for a test: an image file, a file
 * system in it, a loop device over it and a mount of that device. Each step needs the one before,
 * so the constructor stops at the first that fails, leaving the volume unusable, and the
 * destructor unmounts and detaches only what was reached.
 */
#include "support/ExfatVolume.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

extern char** environ;

namespace tavrin {

bool runProgram(const std::vector<std::string>& arguments, std::string* output) {
    int pipeFds[2];
    // Both ends close in the child on exec; the copy made onto its standard output does not carry
    // the flag and stays open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // Without this the read below would never see the end, as the parent itself would still hold
    // the pipe open for writing.
    close(pipeFds[1]);
    std::string read;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) read.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    if (!started || waitpid(child, &status, 0) != child) return false;
    if (output) *output = read;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ExfatVolume::ExfatVolume(const TempDir& dir) : image_(dir.file("volume.img")), mountPoint_(dir.mkdir("volume")) {
    if (!mounts_.usable()) {
        reason_ = "no mount namespace of our own here (needs CAP_SYS_ADMIN)";
        return;
    }
    if (truncate(image_.c_str(), 0) != 0 && close(open(image_.c_str(), O_CREAT | O_WRONLY, 0600)) != 0) return;
    if (truncate(image_.c_str(), 16 << 20) != 0 || !runProgram({"mkfs.exfat", image_})) {
        reason_ = "mkfs.exfat (exfatprogs) did not make a volume";
        return;
    }
    if (!runProgram({"losetup", "--find", "--show", image_}, &device_) || device_.empty()) {
        reason_ = "no loop device could be attached";
        // A failed run may still have printed something, and the destructor detaches whatever is
        // named here.
        device_.clear();
        return;
    }
    // Drops the newline after the device's name, which would otherwise be part of the argument to
    // the mount program.
    device_.erase(device_.find_last_not_of('\n') + 1);
    if (!runProgram({"mount.exfat-fuse", device_, mountPoint_})) {
        reason_ = "mount.exfat-fuse (exfat-fuse) did not mount the volume";
        return;
    }
    mounted_ = true;
}

ExfatVolume::~ExfatVolume() {
    if (mounted_) umount2(mountPoint_.c_str(), 0);
    if (!device_.empty()) runProgram({"losetup", "--detach", device_});
}

std::vector<std::string> ExfatVolume::names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(mountPoint_)) found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace tavrin
