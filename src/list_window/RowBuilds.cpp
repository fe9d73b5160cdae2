#include "list_window/RowBuilds.h"

#include <QElapsedTimer>

#include <algorithm>
#include <deque>
#include <functional>

#include "files/FileSystem.h"
#include "files/FileSystems.h"
#include "list_window/VolumeNames.h"
#include "platform/Log.h"
#include "utilities/Dispatch.h"
#include "utilities/Walkers.h"

namespace tavrin::list {

std::vector<PathListItem::Row> RowBuilds::rowsFor(const std::vector<Path>& items) {
    std::vector<PathListItem::Row> rows;
    rows.reserve(items.size());
    VolumeNames volumes;
    ParentFolder folder;
    for (const Path& item : items) rows.push_back(PathListItem::make(item, volumes, folder));
    return rows;
}

namespace {

// A long list is built by several threads at once, each taking a run of neighbouring items: a row
// costs a few system calls that wait on the file system, not the processor.
constexpr size_t rowsPerBuilder = 256;
constexpr size_t maximumBuilders = 8;

size_t buildersFor(size_t count) {
    if (count < 2 * rowsPerBuilder) return 1;
    const size_t cores = Walkers::usableProcessors();
    return std::min({cores, maximumBuilders, count / rowsPerBuilder});
}

// rows[i] = the row of items[first + i], for every slot of `rows`; builder k takes the k-th run and
// keeps its own volume names.
// A folder's child rows each log their build ("Converting path to list item completed.").
void buildRows(const std::vector<Path>& items, size_t first, std::vector<PathListItem::Row>& rows,
               std::vector<VolumeNames>& volumes, bool logEach) {
    const size_t builders = volumes.size();
    const size_t run = (rows.size() + builders - 1) / builders;
    const bool logs = logEach && Log::writes(Log::Severity::debug);
    const auto build = [&](size_t builder) {
        const size_t end = std::min(rows.size(), (builder + 1) * run);
        ParentFolder folder;
        for (size_t i = builder * run; i < end; ++i) {
            if (!logs) {
                rows[i] = PathListItem::make(items[first + i], volumes[builder], folder);
                continue;
            }
            QElapsedTimer timer;
            timer.start();
            rows[i] = PathListItem::make(items[first + i], volumes[builder], folder);
            const double milliseconds = double(timer.nsecsElapsed()) / 1'000'000.0;
            LOG_DEBUG(QStringLiteral("Converting path to list item completed. path=[") + items[first + i].description() +
                      QStringLiteral("] time=[") + QString::number(milliseconds) + QStringLiteral("ms]"));
        }
    };
    Walkers::inParts(unsigned(builders), [&](unsigned builder) { build(builder); });
}

// Appends the next `count` items to `into`, taken from wherever they are kept. Paths are not
// moved but copied (each copy counting on the file system all paths share), so each is copied
// once on its way into a batch.
using TakeItems = std::function<void(size_t count, std::vector<Path>& into)>;

// The rows of `total` items, taken a step at a time: a step is built by the builders together,
// and a batch of steps is handed on with its items.
void buildInBatches(size_t total, const TakeItems& take, const RowBuilds::BatchBuilt& batchBuilt, int batchMilliseconds,
                    bool logEach) {
    if (total == 0) {
        batchBuilt({}, {});
        return;
    }
    std::vector<VolumeNames> volumes(buildersFor(total));
    const size_t step = volumes.size() == 1 ? 1 : volumes.size() * rowsPerBuilder;
    QElapsedTimer sinceHandOff;
    sinceHandOff.start();
    std::vector<Path> items;
    std::vector<PathListItem::Row> rows;
    for (size_t next = 0; next < total;) {
        const size_t first = items.size();
        take(std::min(step, total - next), items);
        std::vector<PathListItem::Row> built(items.size() - first);
        buildRows(items, first, built, volumes, logEach);
        rows.insert(rows.end(), std::make_move_iterator(built.begin()), std::make_move_iterator(built.end()));
        next += built.size();
        if (next == total || sinceHandOff.elapsed() >= batchMilliseconds) {
            if (!batchBuilt(std::move(items), std::move(rows))) return;
            items = {};
            rows = {};
            sinceHandOff.restart();
        }
    }
}

}  // namespace

void RowBuilds::inBatches(const std::vector<Path>& items, const BatchBuilt& batchBuilt, int batchMilliseconds) {
    size_t first = 0;
    const auto take = [&](size_t count, std::vector<Path>& into) {
        const auto from = items.begin() + std::ptrdiff_t(first);
        first += count;
        into.insert(into.end(), from, from + std::ptrdiff_t(count));
    };
    buildInBatches(items.size(), take, batchBuilt, batchMilliseconds, false);
}

// A listing of a folder of 300,000 entries is 12 MB of paths beside the rows that hold the same
// paths: its entries go into a queue that gives back its room step by step as they go into rows
// (the list the listing made is let go at once).
void RowBuilds::childrenOf(const Path& folder, const BatchBuilt& batchBuilt, int batchMilliseconds) {
    std::deque<Path> entries;
    {
        std::vector<Path> listed = FileSystems::defaultFileSystem()->contentsOf(folder).value_or(std::vector<Path>{});
        entries.assign(listed.begin(), listed.end());
    }
    const auto take = [&](size_t count, std::vector<Path>& into) {
        const auto end = entries.begin() + std::ptrdiff_t(count);
        into.insert(into.end(), entries.begin(), end);
        entries.erase(entries.begin(), end);
    };
    buildInBatches(entries.size(), take, batchBuilt, batchMilliseconds, true);
}

std::unordered_map<Path, PathListItem::Row> RowBuilds::rowsAfterMoves(const std::unordered_map<Path, Path>& moves) {
    std::unordered_map<Path, PathListItem::Row> rows;
    VolumeNames volumes;
    ParentFolder folder;
    for (const auto& [from, to] : moves) rows.emplace(from, PathListItem::make(to, volumes, folder));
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
