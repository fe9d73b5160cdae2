#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "files/Path.h"
#include "list_window/PathListItem.h"
#include "utilities/Queue.h"

namespace tavrin::list {

// Building list rows reads the disk (a status reading per item, a listing per folder), so it is
// done before an event reaches the store, never in the reducer.
namespace RowBuilds {

// One row per item, in order. The items share one lookup of volume names per device.
std::vector<PathListItem::Row> rowsFor(const std::vector<Path>& items);

// The same rows, handed over in batches as they are built, so that a long list shows its first
// rows at once and the main thread takes them in pieces: a batch ends once `batchMilliseconds`
// have passed since the last hand-off, and the last batch holds what is left. No item gives one
// empty batch. A long list is built by several threads together, in runs of neighbouring items.
// `batchBuilt` answers whether to go on (no one wants the rest once the window has closed).
using BatchBuilt = std::function<bool(std::vector<Path> items, std::vector<PathListItem::Row> rows)>;
inline constexpr int defaultBatchMilliseconds = 40;
void inBatches(const std::vector<Path>& items, const BatchBuilt& batchBuilt, int batchMilliseconds = defaultBatchMilliseconds);

// The child rows of `folder`, from one listing of it, built and handed over as `inBatches` does
// (one empty batch for an empty folder or one that cannot be listed). Each row logs its build.
void childrenOf(const Path& folder, const BatchBuilt& batchBuilt, int batchMilliseconds = defaultBatchMilliseconds);

// For each moved item, the row of the place it moved to, keyed by where it was.
std::unordered_map<Path, PathListItem::Row> rowsAfterMoves(const std::unordered_map<Path, Path>& moves);

}  // namespace RowBuilds

// Runs one list window's row builds on the background queue one after another, in the order they
// were asked for, so that the events they end in reach the store in that order too (rows added
// twice in a row appear in that order, a move finds the rows added before it). Shared by every
// copy of the window's state; any thread may add to it.
class RowBuildQueue : public std::enable_shared_from_this<RowBuildQueue> {
public:
    void enqueue(std::function<void()> build);

private:
    void drain();

    std::mutex mutex_;
    Queue<std::function<void()>> builds_;
    bool draining_ = false;
};

}  // namespace tavrin::list
