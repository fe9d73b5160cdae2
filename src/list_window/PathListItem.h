#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "list_window/VolumeNames.h"
#include "files/Path.h"
#include "platform/ParentFolder.h"

namespace tavrin::list {

// One row of a list window's outline: a snapshot of one item taken when the row is built, never
// refreshed. A folder's rows are built when it is first expanded, off the main thread, and kept. Rows are
// shared and compared by identity (the outline refers to them by object).
//
// The icon is not part of the snapshot: it is a GUI object, resolved by the outline when the row
// is shown.
class PathListItem {
public:
    using Row = std::shared_ptr<PathListItem>;

    // The row's readable properties, by which the outline sorts.
    enum class Property {
        isExpandable,
        icon,
        name,
        creationDate,
        lastModifiedDate,
        byteCount,
        fullPath,
        childCount
    };

    // No row for no path; a row for any path, whatever the disk says about it. Rows built
    // together share `volumes`.
    static Row make(const std::optional<Path>& path);
    static Row make(const std::optional<Path>& path, VolumeNames& volumes);
    // Rows of one folder built one after another also share the folder, held open.
    static Row make(const std::optional<Path>& path, VolumeNames& volumes, ParentFolder& folder);

    bool isExpandable() const { return flags_ & expandable; }
    // Made from the row's path when asked for (the outline asks for the rows it shows, a sort
    // once per row), rather than kept beside the path that holds it already.
    QString name() const { return source_.name(); }
    std::optional<QDateTime> creationDate() const { return dateOf(creationDate_); }
    std::optional<QDateTime> lastModifiedDate() const { return dateOf(lastModifiedDate_); }
    // -1 for a folder and when the size cannot be read.
    int64_t byteCount() const { return isExpandable() ? -1 : sizeOrCount_; }
    // The volume's name followed at once by the folder that holds the item: "Data/Users/ann".
    // Rows of one folder share the one text.
    const QString& fullPath() const { return fullPath_; }
    // The entries of a folder when the row was built; 0 for anything else.
    int64_t childCount() const { return isExpandable() ? sizeOrCount_ : 0; }
    const Path& source() const { return source_; }
    // Whether the item is a symbolic link: a recursive expansion does not follow it.
    bool isLink() const { return flags_ & link; }
    // The device and inode of the folder the row shows (a link followed); none for anything else
    // and for items read through another file system's views.
    std::optional<std::pair<uint64_t, uint64_t>> folderIdentity() const {
        if (!(flags_ & knownFolder)) return std::nullopt;
        return std::pair(folder_->device, folder_->inode);
    }

    // A folder's child rows are built off the main thread and handed over in batches (see
    // RowBuilds::childrenOf); these hold what has arrived. Main thread only.
    const std::vector<Row>& children() const;
    // The child row at `index` if it has arrived.
    Row builtChild(int64_t index) const;
    // Whether the build of the child rows has been asked for (it is asked once per row).
    bool childrenRequested() const { return flags_ & requested; }
    void setChildrenRequested() { flags_ |= requested; }
    void appendChildren(std::vector<Row> rows);
    // Puts `row` in place of the child at `index` (a moved or renamed item).
    void replaceChild(size_t index, Row row);

    // Another row with this row's snapshot and no child built, for a second place that shows the
    // same item; reads nothing.
    Row unbuiltCopy() const;

    // Rows are made by `make` alone, which alone can make the token: it lets make_shared reach
    // the constructor, so that a row and its count share one allocation.
    class Token {
        friend class PathListItem;
        Token() = default;
    };
    PathListItem(Token, Path source);

private:
    // A row is one allocation with its count (make_shared) of 120 bytes beside what its path
    // holds, as a folder's rows come by the hundred thousand: dates as milliseconds since 1970 in
    // UTC (as rows keep them), a file's size and a folder's count in one field, the flags in one
    // byte, and what only a folder's row has apart.
    static constexpr int64_t noDate = std::numeric_limits<int64_t>::min();
    // A date that a file system's view gave but could not tell (an invalid one).
    static constexpr int64_t invalidDate = noDate + 1;
    static std::optional<QDateTime> dateOf(int64_t milliseconds);
    static int64_t millisecondsOf(const std::optional<QDateTime>& date);
    enum Flag : uint8_t {
        expandable = 1,
        link = 2,
        knownFolder = 4,
        requested = 8
    };

    Path source_;
    QString fullPath_;
    int64_t creationDate_ = noDate;
    int64_t lastModifiedDate_ = noDate;
    // A file's byteCount, a folder's childCount.
    int64_t sizeOrCount_ = -1;
    uint8_t flags_ = 0;
    // What only a folder's row has: the folder it shows (with `knownFolder`) and its child rows.
    struct Folder {
        uint64_t device = 0;
        uint64_t inode = 0;
        std::vector<Row> children;
    };
    std::unique_ptr<Folder> folder_;
};

}  // namespace tavrin::list
