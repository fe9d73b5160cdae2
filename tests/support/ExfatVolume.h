#pragma once

#include <string>
#include <vector>

#include "support/PrivateMounts.h"
#include "support/TempDir.h"

namespace tavrin {

// Runs a program found on PATH with these arguments (no shell); its standard output, and whether
// it exited with 0.
bool runProgram(const std::vector<std::string>& arguments, std::string* output = nullptr);

// An exFAT volume (exfatprogs, exfat-fuse) on a loop device, mounted in a mount namespace of the
// test's own; `reason()` says why there is none.
class ExfatVolume {
public:
    explicit ExfatVolume(const TempDir& dir);
    ~ExfatVolume();
    ExfatVolume(const ExfatVolume&) = delete;
    ExfatVolume& operator=(const ExfatVolume&) = delete;

    bool usable() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    const std::string& path() const { return mountPoint_; }
    std::string file(const std::string& name) const { return mountPoint_ + "/" + name; }
    // The names in the volume's top folder, sorted.
    std::vector<std::string> names() const;

private:
    PrivateMounts mounts_;
    std::string image_;
    std::string mountPoint_;
    std::string device_;
    std::string reason_ = "cannot make a volume image";
    bool mounted_ = false;
};

}  // namespace tavrin
