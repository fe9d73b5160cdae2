#include "list_window/RowBuilds.h"

#include <QElapsedTimer>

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

void RowBuilds::inBatches(const std::vector<Path>& items, const BatchBuilt& batchBuilt, int batchMilliseconds) {
    if (items.empty()) {
        batchBuilt({}, {});
        return;
    }
    VolumeNames volumes;
    QElapsedTimer sinceHandOff;
    sinceHandOff.start();
    size_t first = 0;
    std::vector<PathListItem::Row> rows;
    for (size_t i = 0; i < items.size(); ++i) {
        rows.push_back(PathListItem::make(items[i], volumes));
        if (i + 1 == items.size() || sinceHandOff.elapsed() >= batchMilliseconds) {
            const bool goOn = batchBuilt(
                std::vector<Path>(items.begin() + std::ptrdiff_t(first), items.begin() + std::ptrdiff_t(i + 1)),
                std::move(rows));
            if (!goOn) return;
            rows = {};
            first = i + 1;
            sinceHandOff.restart();
        }
    }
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
