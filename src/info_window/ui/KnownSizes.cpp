/*
 * Answers size requests from a cache and turns a miss into a background measurement whose result
 * goes to the requests queued for that path. The waiting map ties the steps together: an entry
 * lives from the first miss until the result is back on the main thread, so its presence marks a
 * measurement as running. The background job touches neither the map nor the cache and works on
 * its own copies of the path and the measure function.
 */
#include "info_window/ui/KnownSizes.h"

#include <algorithm>

#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "utilities/Dispatch.h"

namespace tavrin::info {

FileSize KnownSizes::totalSize(const Path& item) {
    const auto view = item.fileSystem()->basicAttributes(item);
    return view ? view->totalSize() : FileSize::Unknown;
}

KnownSizes::KnownSizes(std::unique_ptr<Cache> cache, Measure measure)
    : cache_(std::move(cache)), measure_(std::move(measure)), self_(std::make_shared<KnownSizes*>(this)) {}

KnownSizes& KnownSizes::shared() {
    static KnownSizes sizes;
    return sizes;
}

std::optional<FileSize> KnownSizes::size(const Path& item, QObject* context, Arrived arrived) {
    if (auto known = cache_->value(item)) return known;
    auto [waiting, first] = waiting_.try_emplace(item);
    auto& waiters = waiting->second;
    // A pane that asks again while it waits is told once, by its latest request.
    const auto same = std::find_if(waiters.begin(), waiters.end(), [context](const Waiter& w) { return w.context == context; });
    if (same != waiters.end()) same->arrived = std::move(arrived);
    else waiters.push_back({context, std::move(arrived)});
    if (!first) return std::nullopt;  // already being measured for another window or update
    Dispatch::inBackground([weak = std::weak_ptr<KnownSizes*>(self_), item, measure = measure_] {
        const FileSize size = measure(item);
        Dispatch::onMain([weak, item, size] {
            if (auto self = weak.lock()) (*self)->measured(item, size);
        });
    });
    return std::nullopt;
}

void KnownSizes::measured(const Path& item, const FileSize& size) {
    cache_->setValue(item, size);
    const auto found = waiting_.find(item);
    if (found == waiting_.end()) return;
    // The entry is moved out and erased before the callbacks run, because a callback may call
    // size() again and change the map.
    const std::vector<Waiter> waiters = std::move(found->second);
    waiting_.erase(found);
    for (const Waiter& waiter : waiters) {
        if (waiter.context) waiter.arrived(size);
    }
}

}  // namespace tavrin::info
