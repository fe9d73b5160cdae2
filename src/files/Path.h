#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

class FileSystem;
struct ItemIdentity;

// One file-system item: the file system it lives on and its file URL (a folder's URL may end in
// "/"). Equal and hashed by URL alone, so "/a/b" and "/a/b/" are two paths. A path may name an
// item that does not exist. Copies are cheap and share nothing mutable.
//
// File names are bytes: the URL keeps every byte percent-encoded where it is not valid UTF-8, and
// `posixPath()` gives back the exact bytes for system calls. A path keeps those bytes and whether
// its URL ends in "/"; the URL itself is made the first time `url()` is asked (searches and
// listings make paths by the hundred thousand and rarely ask), unless the path was made from one.
class Path {
public:
    Path(std::shared_ptr<FileSystem> fileSystem, QUrl url);
    // The same as `Path(fileSystem, fileUrl(posixPath, isListedFolder))`, without making the URL.
    Path(std::shared_ptr<FileSystem> fileSystem, std::string_view posixPath, bool isListedFolder);
    Path(const Path& other) noexcept;
    Path& operator=(const Path& other) noexcept;
    // A moved-from path is empty (as `Path(nullptr, QUrl())`): it may be assigned and destroyed.
    Path(Path&& other) noexcept;
    Path& operator=(Path&& other) noexcept;
    ~Path();

    const std::shared_ptr<FileSystem>& fileSystem() const { return fileSystem_; }
    const QUrl& url() const;
    // Whether the URL ends in "/": listings and searches mark folders so, links to them not.
    bool isListedFolder() const;

    // The POSIX path, for display (bytes that are not UTF-8 show as U+FFFD); no trailing "/".
    QString description() const;
    // The volume's name, or the localised "Unknown".
    QString volume() const;
    // The last path component, without a trailing "/".
    QString name() const;
    // Whether `name()` is the name exactly: false when its bytes are not UTF-8 and read as U+FFFD.
    bool hasExactName() const;
    // None at the root.
    std::optional<Path> parent() const;
    bool isAbsolute() const;
    // The same item with "." and ".." components resolved.
    Path normalize() const;
    Path toAbsolutePath() const;
    // The item `name` (bytes, one component) inside this folder, on the same file system: the
    // path of `appendingComponent(url(), name, isListedFolder)`.
    Path child(std::string_view name, bool isListedFolder) const;

    // The exact bytes of the POSIX path (without a trailing "/" except for the root).
    std::string posixPath() const;
    // The same bytes, held by this path (NUL-terminated at size()).
    std::string_view posixPathView() const;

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

    // The same path holding what it names now, read from the disk (the item, a final link not
    // followed, and the folder it is in, by device and inode): writes, renames, copies, moves and
    // the Trash then act on that item only, through that folder, and refuse it once the path leads
    // elsewhere (`ItemAccess`). Take it where a window or command reads the items it will act on,
    // off the main thread. A path that cannot be read is answered as it is, holding nothing.
    Path held() const;
    // The same path holding `identity` (an item renamed within its folder keeps its identity).
    Path holding(std::shared_ptr<const ItemIdentity> identity) const;
    // What the path holds; null for a path that was never held.
    const std::shared_ptr<const ItemIdentity>& identity() const { return identity_; }

    // Equal by URL alone: a held path and the plain one name the same item.
    friend bool operator==(const Path& a, const Path& b);
    friend size_t qHash(const Path& path, size_t seed);

private:
    class Shared;  // the bytes and the URL, shared by copies
    explicit Path(std::shared_ptr<FileSystem> fileSystem, Shared* shared);
    // What a moved-from path holds: one state for all of them, never counted or freed.
    static Shared* emptyShared() noexcept;

    std::shared_ptr<FileSystem> fileSystem_;
    Shared* shared_;  // never null
    std::shared_ptr<const ItemIdentity> identity_;
};

size_t qHash(const Path& path, size_t seed = 0);

}  // namespace tavrin

template <>
struct std::hash<tavrin::Path> {
    size_t operator()(const tavrin::Path& path) const noexcept { return qHash(path); }
};
