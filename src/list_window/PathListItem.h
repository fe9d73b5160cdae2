#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "list_window/VolumeNames.h"
#include "files/Path.h"
#include "platform/ParentFolder.h"

namespace tavrin::list {

// One row of a list window's outline: a snapshot of one item taken when the row is built, never
// refreshed. A folder's rows are built lazily, the first time each is asked for, and kept. Rows are
// shared and compared by identity (the outline refers to them by object).
//
// The icon is not part of the snapshot: it is a GUI object, resolved by the outline when the row
// is shown.
class PathListItem {
public:
    using Row = std::shared_ptr<PathListItem>;

    // The row's readable properties, by which the outline sorts.
    enum class Property { isExpandable, icon, name, creationDate, lastModifiedDate, byteCount, fullPath, childCount };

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
    int64_t childCount() const { return int64_t(children_.size()); }
    const Path& source() const { return source_; }

    // The row of the folder's entry at `index`, built on first request from one listing of the
    // folder taken then, together with the unbuilt rows that follow it, up to `childRun` (the
    // outline asks for the rows it shows one after another). None when the index is out of range,
    // or when the folder has fewer entries now than when the row was built. Main thread only.
    static constexpr size_t childRun = 64;
    Row child(int64_t index);
    // The child row at `index` if it has been built, without building it.
    Row builtChild(int64_t index) const;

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
    // Builds the unbuilt child rows from `from` to before `to`, reading each by name in the
    // folder, held open while they are built.
    void buildChildren(size_t from, size_t to, VolumeNames& volumes);

    Path source_;
    QString name_;
    std::optional<QDateTime> creationDate_;
    std::optional<QDateTime> lastModifiedDate_;
    int64_t byteCount_ = -1;
    QString fullPath_;
    bool isExpandable_ = false;
    std::vector<Row> children_;
    std::optional<std::vector<Path>> listing_;
    VolumeNames listingVolumes_;
};

}  // namespace tavrin::list
