#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavrin {

class FileSystem;

// One file-system item: the file system it lives on and its file URL, stored as given (a folder's
// URL may end in "/"). Equal and hashed by URL alone, so "/a/b" and "/a/b/" are two paths. A path
// may name an item that does not exist. Copies are cheap and share nothing mutable.
//
// File names are bytes: the URL keeps every byte percent-encoded where it is not valid UTF-8, and
// `posixPath()` gives back the exact bytes for system calls.
class Path {
public:
    Path(std::shared_ptr<FileSystem> fileSystem, QUrl url);

    const std::shared_ptr<FileSystem>& fileSystem() const { return fileSystem_; }
    const QUrl& url() const { return url_; }

    // The POSIX path, for display (bytes that are not UTF-8 show as U+FFFD); no trailing "/".
    QString description() const;
    // The volume's name, or the localised "Unknown".
    QString volume() const;
    // The last path component, without a trailing "/".
    QString name() const;
    // None at the root.
    std::optional<Path> parent() const;
    bool isAbsolute() const;
    // The same item with "." and ".." components resolved.
    Path normalize() const;
    Path toAbsolutePath() const;

    // The exact bytes of the POSIX path (without a trailing "/" except for the root).
    std::string posixPath() const;

    // The file URL of a POSIX path given as bytes. When `isDirectory`, the URL ends in "/".
    static QUrl fileUrl(const std::string& posixPath, bool isDirectory = false);
    // The URL of an item as the platform makes it: ending in "/" when the item itself (a final
    // link is not followed) is a folder. Relative paths are taken from the working folder.
    static QUrl fileUrlForItem(const std::string& posixPath);
    // The URL of `name` (bytes) inside the folder `directory`.
    static QUrl appendingComponent(const QUrl& directory, const std::string& name, bool isDirectory = false);
    // The same for many names in one folder, whose own URL is read once: a listing makes one URL
    // for every entry.
    class ChildUrls {
    public:
        explicit ChildUrls(const QUrl& directory);
        QUrl of(const std::string& name, bool isDirectory = false) const;

    private:
        QUrl directory_;
        QString encodedDirectory_;  // ends in "/"
    };

    friend bool operator==(const Path& a, const Path& b) { return a.url_ == b.url_; }

private:
    std::shared_ptr<FileSystem> fileSystem_;
    QUrl url_;
};

inline size_t qHash(const Path& path, size_t seed = 0) { return qHash(path.url(), seed); }

}  // namespace tavrin

template <>
struct std::hash<tavrin::Path> {
    size_t operator()(const tavrin::Path& path) const noexcept { return qHash(path); }
};
