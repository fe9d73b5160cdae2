#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "files/Path.h"
#include "models/FileSize.h"
#include "utilities/AutoExpiringCache.h"

namespace tavrin::info {

// The total sizes of the items info windows show, shared by every info window for the life of the
// process: an entry serves for 120 seconds, and expired entries are pruned once more than 100 are
// held. A size not known is measured on the background queue, one measurement per item at a time
// however many windows ask for it. Main thread only.
class KnownSizes {
public:
    using Cache = AutoExpiringCache<Path, FileSize>;
    using Measure = std::function<FileSize(const Path&)>;
    using Arrived = std::function<void(const FileSize&)>;

    static constexpr double timeToLive = 120;
    static constexpr std::size_t maxSize = 100;

    // The basic view's total size (a walk of a folder's tree), Unknown when it cannot be read.
    static FileSize totalSize(const Path& item);

    explicit KnownSizes(std::unique_ptr<Cache> cache = std::make_unique<Cache>(timeToLive, maxSize),
                        Measure measure = &KnownSizes::totalSize);

    // The one instance info windows share.
    static KnownSizes& shared();

    // The size of `item` when it is known. Otherwise none, and `arrived` is called on the main
    // thread once it has been measured, unless `context` is gone by then; the size is kept
    // whether or not anyone is still waiting for it.
    std::optional<FileSize> size(const Path& item, QObject* context, Arrived arrived);

    Cache& cache() { return *cache_; }

    // Measurements running now.
    std::size_t measuring() const { return waiting_.size(); }

private:
    struct Waiter {
        QPointer<QObject> context;
        Arrived arrived;
    };

    void measured(const Path& item, const FileSize& size);

    std::unique_ptr<Cache> cache_;
    Measure measure_;
    std::unordered_map<Path, std::vector<Waiter>> waiting_;
    std::shared_ptr<KnownSizes*> self_;  // lets a measurement that outlives this instance drop its result
};

}  // namespace tavrin::info
