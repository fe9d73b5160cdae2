#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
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

    bool isExpandable() const { return isExpandable_; }
    const QString& name() const { return name_; }
    const std::optional<QDateTime>& creationDate() const { return creationDate_; }
    const std::optional<QDateTime>& lastModifiedDate() const { return lastModifiedDate_; }
    // -1 for a folder and when the size cannot be read.
    int64_t byteCount() const { return byteCount_; }
    // The volume's name followed at once by the folder that holds the item: "Data/Users/ann".
    const QString& fullPath() const { return fullPath_; }
    // The entries of a folder when the row was built; 0 for anything else.
    int64_t childCount() const { return entryCount_; }
    const Path& source() const { return source_; }
    // Whether the item is a symbolic link: a recursive expansion does not follow it.
    bool isLink() const { return isLink_; }
    // The device and inode of the folder the row shows (a link followed); none for anything else
    // and for items read through another file system's views.
    const std::optional<std::pair<uint64_t, uint64_t>>& folderIdentity() const { return folderIdentity_; }

    // A folder's child rows are built off the main thread and handed over in batches (see
    // RowBuilds::childrenOf); these hold what has arrived. Main thread only.
    const std::vector<Row>& children() const { return children_; }
    // The child row at `index` if it has arrived.
    Row builtChild(int64_t index) const;
    // Whether the build of the child rows has been asked for (it is asked once per row).
    bool childrenRequested() const { return childrenRequested_; }
    void setChildrenRequested() { childrenRequested_ = true; }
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
    PathListItem(const PathListItem&) = default;

    Path source_;
    QString name_;
    std::optional<QDateTime> creationDate_;
    std::optional<QDateTime> lastModifiedDate_;
    int64_t byteCount_ = -1;
    QString fullPath_;
    bool isExpandable_ = false;
    bool isLink_ = false;
    std::optional<std::pair<uint64_t, uint64_t>> folderIdentity_;
    int64_t entryCount_ = 0;
    bool childrenRequested_ = false;
    std::vector<Row> children_;
};

}  // namespace tavrin::list
