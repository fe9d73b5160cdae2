#include "list_window/RowBuilds.h"

#include "list_window/VolumeNames.h"
#include "utilities/Dispatch.h"

namespace tavrin::list {

std::vector<PathListItem::Row> RowBuilds::rowsFor(const std::vector<Path>& items) {
    std::vector<PathListItem::Row> rows;
    rows.reserve(items.size());
    VolumeNames volumes;
    for (const Path& item : items) rows.push_back(PathListItem::make(item, volumes));
    return rows;
}

std::unordered_map<Path, PathListItem::Row> RowBuilds::rowsAfterMoves(const std::unordered_map<Path, Path>& moves) {
    std::unordered_map<Path, PathListItem::Row> rows;
    VolumeNames volumes;
    for (const auto& [from, to] : moves) rows.emplace(from, PathListItem::make(to, volumes));
    return rows;
}

void RowBuildQueue::enqueue(std::function<void()> build) {
    std::lock_guard lock(mutex_);
    builds_.enqueue(std::move(build));
    if (draining_) return;
    draining_ = true;
    Dispatch::inBackground([self = shared_from_this()] { self->drain(); });
}

// One worker at a time takes the builds in order; it ends when none is left, under the lock, so a
// build added meanwhile either is taken by it or starts the next worker.
void RowBuildQueue::drain() {
    for (;;) {
        std::function<void()> build;
        {
            std::lock_guard lock(mutex_);
            auto next = builds_.dequeue();
            if (!next) {
                draining_ = false;
                return;
            }
            build = std::move(*next);
        }
        build();
    }
}

}  // namespace tavrin::list
