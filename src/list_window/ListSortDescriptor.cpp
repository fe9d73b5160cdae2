#include "list_window/ListSortDescriptor.h"

#include "list_window/NaturalTextOrder.h"
#include "utilities/Walkers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin::list {

namespace {

std::weak_ordering compareDates(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b) {
    if (!a || !b) return bool(a) <=> bool(b);
    return *a < *b ? std::weak_ordering::less : *b < *a ? std::weak_ordering::greater
                                                        : std::weak_ordering::equivalent;
}

std::weak_ordering byKey(PathListItem::Property key, const PathListItem& a, const PathListItem& b,
                         const NaturalTextOrder& textOrder) {
    using Property = PathListItem::Property;
    switch (key) {
    case Property::isExpandable: return a.isExpandable() <=> b.isExpandable();
    case Property::icon: return std::weak_ordering::equivalent;
    case Property::name: return textOrder.compare(a.name(), b.name());
    case Property::creationDate: return compareDates(a.creationDate(), b.creationDate());
    case Property::lastModifiedDate: return compareDates(a.lastModifiedDate(), b.lastModifiedDate());
    case Property::byteCount: return a.byteCount() <=> b.byteCount();
    case Property::fullPath: return textOrder.compare(a.fullPath(), b.fullPath());
    case Property::childCount: return a.childCount() <=> b.childCount();
    }
    return std::weak_ordering::equivalent;
}

}  // namespace

std::weak_ordering ListSortDescriptor::compare(const PathListItem& a, const PathListItem& b,
                                               const NaturalTextOrder& textOrder) const {
    const std::weak_ordering order = byKey(key, a, b, textOrder);
    return ascending ? order : 0 <=> order;
}

namespace {

bool isText(PathListItem::Property key) { return key == PathListItem::Property::name || key == PathListItem::Property::fullPath; }

QString textOf(const PathListItem& row, PathListItem::Property key) {
    return key == PathListItem::Property::name ? row.name() : row.fullPath();
}

// A long list is keyed and sorted by several threads, each taking a run of the rows.
constexpr size_t rowsPerWorker = 4096;
constexpr size_t maximumWorkers = 8;

size_t workersFor(size_t rows) {
    const size_t cores = Walkers::usableProcessors();
    return std::clamp(rows / rowsPerWorker, size_t(1), std::min(cores, maximumWorkers));
}

// Runs `work(worker, first, end)` for each worker's run of `count`, the first on this thread.
template <typename Work>
void inRuns(size_t count, size_t workers, const Work& work) {
    const size_t run = (count + workers - 1) / workers;
    Walkers::inParts(unsigned(workers), [&](unsigned worker) {
        work(size_t(worker), std::min(count, worker * run), std::min(count, (worker + 1) * run));
    });
}

// Every row's collation sort key for one text property, each worker writing its keys one after
// another into a buffer of its own (with a collator of its own: one is not to be shared between
// threads), so that comparing keys reads memory in few places.
struct TextKeys {
    std::vector<std::string> buffers;
    std::vector<std::string_view> keys;
};

TextKeys sortKeys(const std::vector<PathListItem::Row>& rows, PathListItem::Property key, size_t workers) {
    TextKeys made;
    made.buffers.resize(workers);
    std::vector<size_t> ends(rows.size());
    inRuns(rows.size(), workers, [&](size_t worker, size_t first, size_t end) {
        const NaturalTextOrder order;
        std::string& buffer = made.buffers[worker];
        for (size_t i = first; i < end; ++i) {
            order.appendSortKey(textOf(*rows[i], key), buffer);
            ends[i] = buffer.size();
        }
    });
    made.keys.resize(rows.size());
    inRuns(rows.size(), workers, [&](size_t worker, size_t first, size_t end) {
        const std::string& buffer = made.buffers[worker];
        for (size_t i = first, start = 0; i < end; start = ends[i], ++i) made.keys[i] = std::string_view(buffer).substr(start, ends[i] - start);
    });
    return made;
}

// What the sort moves: a row's index and the first bytes of its first key, which tell most pairs
// apart without reading the keys themselves.
struct Entry {
    uint64_t prefix;
    size_t index;
};

uint64_t prefixOf(std::string_view key) {
    uint64_t prefix = 0;
    for (size_t i = 0; i < sizeof prefix; ++i) prefix = (prefix << 8) | (i < key.size() ? uint8_t(key[i]) : 0);
    return prefix;
}

}  // namespace

// Text keys are compared through their collation sort keys, made once per row: a collation per
// comparison would convert and compare both texts some twenty times per row of a long list. Rows
// that every descriptor finds the same keep their order (their indexes decide), so the sort is
// stable though its runs are sorted apart and then merged.
void sortRows(std::vector<PathListItem::Row>& rows, const std::vector<ListSortDescriptor>& descriptors) {
    const NaturalTextOrder textOrder;
    const size_t workers = workersFor(rows.size());
    std::vector<std::optional<TextKeys>> keys(descriptors.size());
    for (size_t d = 0; d < descriptors.size(); ++d) {
        if (textOrder.hasSortKeys() && isText(descriptors[d].key)) keys[d] = sortKeys(rows, descriptors[d].key, workers);
    }
    const bool prefixed = !descriptors.empty() && keys[0].has_value();
    std::vector<Entry> entries(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) entries[i] = {prefixed ? prefixOf(keys[0]->keys[i]) : 0, i};

    const auto before = [&](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) return descriptors[0].ascending ? a.prefix < b.prefix : a.prefix > b.prefix;
        for (size_t d = 0; d < descriptors.size(); ++d) {
            std::weak_ordering result = std::weak_ordering::equivalent;
            if (keys[d]) {
                const int byKey = keys[d]->keys[a.index].compare(keys[d]->keys[b.index]);
                result = descriptors[d].ascending ? byKey <=> 0 : 0 <=> byKey;
            } else {
                result = descriptors[d].compare(*rows[a.index], *rows[b.index], textOrder);
            }
            if (result != 0) return result < 0;
        }
        return a.index < b.index;
    };
    const size_t run = (entries.size() + workers - 1) / workers;
    inRuns(entries.size(), workers, [&](size_t, size_t first, size_t end) {
        std::sort(entries.begin() + std::ptrdiff_t(first), entries.begin() + std::ptrdiff_t(end), before);
    });
    for (size_t width = run; width < entries.size(); width *= 2) {
        const size_t pairs = (entries.size() + 2 * width - 1) / (2 * width);
        inRuns(pairs, std::min(pairs, workers), [&](size_t, size_t firstPair, size_t endPair) {
            for (size_t pair = firstPair; pair < endPair; ++pair) {
                const size_t first = pair * 2 * width;
                const size_t middle = std::min(entries.size(), first + width);
                const size_t end = std::min(entries.size(), first + 2 * width);
                std::inplace_merge(entries.begin() + std::ptrdiff_t(first), entries.begin() + std::ptrdiff_t(middle),
                                   entries.begin() + std::ptrdiff_t(end), before);
            }
        });
    }

    std::vector<PathListItem::Row> sorted;
    sorted.reserve(rows.size());
    for (const Entry& entry : entries) sorted.push_back(std::move(rows[entry.index]));
    rows = std::move(sorted);
}

}  // namespace tavrin::list
