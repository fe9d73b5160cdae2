#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace tavrin {

// A fresh folder for one test, removed with everything in it when the test ends.
class TempDir {
public:
    // `base` chooses the file system; /dev/shm (tmpfs) holds user attributes up to 64 KiB.
    explicit TempDir(const std::string& base = "");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const { return path_ + "/" + relative; }

    // Creates the file (and its parent folders) with the given bytes; answers its path.
    std::string write(const std::string& relative, const QByteArray& contents = {}) const;
    std::string mkdir(const std::string& relative) const;

    // Whether this folder's file system accepts user.* extended attributes.
    bool supportsUserAttributes() const;

private:
    std::string path_;
};

// Skips the current test, with the reason, when `dir` cannot hold user attributes.
#define SKIP_WITHOUT_USER_XATTRS(dir)                                                                \
    do {                                                                                             \
        if (!(dir).supportsUserAttributes()) GTEST_SKIP() << "file system has no user.* attributes"; \
    } while (0)

}  // namespace tavrin
