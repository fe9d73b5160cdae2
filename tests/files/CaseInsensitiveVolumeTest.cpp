/*
 * Tests moves on a real exFAT volume, where names that differ only in case are the same name. A
 * helper runs system programs, and a volume class uses it to make an image, attach it to a loop
 * device and mount it, undoing this when it is destroyed. Where any of these steps fails, the test
 * is skipped with the reason. The test then carries out a chain of moves that build on one another
 * and compares the names and contents left on the volume.
 */
#include "files/FileSystem.h"
#include "files/FileSystems.h"
#include "support/FileContents.h"
#include "support/PathOf.h"
#include "support/PrivateMounts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

using namespace tavrin;

namespace {

// Runs a program found on PATH with these arguments (no shell); its standard output, and whether
// it exited with 0.
bool run(const std::vector<std::string>& arguments, std::string* output = nullptr) {
    int pipeFds[2];
    // Close-on-exec keeps the child from inheriting the pipe ends themselves; the copy that dup2
    // makes as its standard output stays open.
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
    // The parent's write end must be closed before reading, or the loop below would never see the
    // end of the output.
    close(pipeFds[1]);
    std::string read;
    char buffer[256];
    // Output is drained before waiting, since a child that fills the pipe would block and never
    // exit.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) read.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    if (!started || waitpid(child, &status, 0) != child) return false;
    // The output is handed over even when the program failed, so a caller must look at the result
    // before using it.
    if (output) *output = read;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An exFAT volume (exfatprogs, exfat-fuse) on a loop device, mounted in a mount namespace of the
// test's own; `reason()` says why there is none.
class ExfatVolume {
public:
    explicit ExfatVolume(const TempDir& dir) : image_(dir.file("volume.img")), mountPoint_(dir.mkdir("volume")) {
        if (!mounts_.usable()) {
            reason_ = "no mount namespace of our own here (needs CAP_SYS_ADMIN)";
            return;
        }
        // truncate fails while the image does not exist, and then open creates it. If that fails
        // too, close gets -1 and fails, and the default reason stands.
        if (truncate(image_.c_str(), 0) != 0 && close(open(image_.c_str(), O_CREAT | O_WRONLY, 0600)) != 0) return;
        if (truncate(image_.c_str(), 16 << 20) != 0 || !run({"mkfs.exfat", image_})) {
            reason_ = "mkfs.exfat (exfatprogs) did not make a volume";
            return;
        }
        if (!run({"losetup", "--find", "--show", image_}, &device_) || device_.empty()) {
            reason_ = "no loop device could be attached";
            // A failed losetup may still have printed something, and the destructor would try to
            // detach any non-empty name.
            device_.clear();
            return;
        }
        // Removes the line end that losetup prints: in "/dev/loop7\n" the last other character is
        // at 9, so erasing starts at 10.
        device_.erase(device_.find_last_not_of('\n') + 1);
        if (!run({"mount.exfat-fuse", device_, mountPoint_})) {
            reason_ = "mount.exfat-fuse (exfat-fuse) did not mount the volume";
            return;
        }
        mounted_ = true;
    }
    // Also runs after a constructor that returned early, so it undoes just the steps that were
    // reached. Unmounting comes first because a mounted device is still in use.
    ~ExfatVolume() {
        if (mounted_) umount2(mountPoint_.c_str(), 0);
        if (!device_.empty()) run({"losetup", "--detach", device_});
    }

    bool usable() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    std::string file(const std::string& name) const { return mountPoint_ + "/" + name; }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(mountPoint_))
            found.push_back(entry.path().filename());
        // Directory order is unspecified. Sorting by bytes puts capitals first, so "FOLDER" comes
        // before "a.jpg".
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    PrivateMounts mounts_;
    std::string image_;
    std::string mountPoint_;
    std::string device_;
    std::string reason_ = "cannot make a volume image";
    bool mounted_ = false;
};

// The temporary stream closes at the end of the statement, so the text is written out before the
// next step.
void writeFile(const std::string& path, const char* text) { std::ofstream(path, std::ios::binary) << text; }

// The rename dialog's case conversions end in moves like these: on exFAT (as a Mac formats a USB
// disk) "Photo.jpg" and "photo.jpg" are one name.
TEST(CaseInsensitiveVolume, ExfatRenamesChangeCaseWithoutEverReplacing) {
    TempDir dir;
    // Declared after dir, so it is destroyed and unmounted before the directory that holds its
    // image and mount point.
    const ExfatVolume volume(dir);
    if (!volume.usable()) GTEST_SKIP() << volume.reason();
    FileSystem& fs = *FileSystems::defaultFileSystem();
    writeFile(volume.file("Photo.jpg"), "picture");
    std::filesystem::create_directory(volume.file("Folder"));
    writeFile(volume.file("Folder/inside"), "in");
    writeFile(volume.file("a.jpg"), "A");
    writeFile(volume.file("b.jpg"), "B");

    struct Case {
        const char* from;
        const char* to;
        std::optional<std::errc> error;
    };
    // The order matters: "photo.jpg" exists under that spelling after the first move, and
    // "renamed.jpg" after the fourth. "B.jpg" and "A.JPG" are the names of other existing files in
    // different case, so those moves must fail.
    const Case cases[] = {
        {"Photo.jpg", "photo.jpg", std::nullopt},         {"Folder", "FOLDER", std::nullopt},
        {"a.jpg", "B.jpg", std::errc::file_exists},       {"photo.jpg", "renamed.jpg", std::nullopt},
        {"renamed.jpg", "A.JPG", std::errc::file_exists},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        const MoveResult moved = fs.move(pathOf(volume.file(c.from)), pathOf(volume.file(c.to)));
        if (c.error) {
            EXPECT_EQ(moved.error, *c.error);
        } else {
            EXPECT_TRUE(moved.succeeded()) << moved.error.message();
        }
    }

    // The exact spellings show that changes of case reached the disk and that refused moves left
    // both files in place; the contents below show that nothing was replaced.
    EXPECT_EQ(volume.names(), (std::vector<std::string>{"FOLDER", "a.jpg", "b.jpg", "renamed.jpg"}));
    EXPECT_EQ(fileContents(volume.file("renamed.jpg")), "picture");
    EXPECT_EQ(fileContents(volume.file("FOLDER/inside")), "in");
    EXPECT_EQ(fileContents(volume.file("a.jpg")), "A");
    EXPECT_EQ(fileContents(volume.file("b.jpg")), "B");
}

}  // namespace
