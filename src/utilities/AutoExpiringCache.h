#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "utilities/Dispatch.h"
#include "utilities/CachedValue.h"

namespace tavrin {

// A dictionary whose entries serve for `timeToLive` seconds after they were written. A write that
// leaves more than `maxSize` entries starts a prune of the expired ones on the background queue,
// never blocking the writer; at most one prune is pending or running at a time. Only expired
// entries are pruned, so a cache of fresh entries stays above `maxSize` until they expire.
//
// Expiry is measured on the monotonic clock, so changing the system time neither revives nor
// kills entries. The clock and the queue the prune runs on can be replaced (tests do).
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class AutoExpiringCache {
public:
    using Clock = typename CachedValue<Value>::Clock;
    using Now = std::function<typename Clock::time_point()>;
    using Scheduler = std::function<void(std::function<void()>)>;

    AutoExpiringCache(double timeToLive, std::size_t maxSize, Now now = &Clock::now,
                      Scheduler schedule = &Dispatch::inBackground)
        : shared_(std::make_shared<Shared>()),
          timeToLive_(std::chrono::duration_cast<typename Clock::duration>(std::chrono::duration<double>(timeToLive))),
          maxSize_(maxSize),
          now_(std::move(now)),
          schedule_(std::move(schedule)) {}

    AutoExpiringCache(const AutoExpiringCache&) = delete;
    AutoExpiringCache& operator=(const AutoExpiringCache&) = delete;

    double timeToLive() const { return std::chrono::duration<double>(timeToLive_).count(); }
    std::size_t maxSize() const { return maxSize_; }

    // The entry's value while its expiration has not passed; an expired entry is removed.
    std::optional<Value> value(const Key& key) {
        const auto now = now_();
        std::lock_guard guard(shared_->lock);
        auto found = shared_->entries.find(key);
        if (found == shared_->entries.end()) return std::nullopt;
        if (found->second.expiration < now) {
            shared_->entries.erase(found);
            return std::nullopt;
        }
        return found->second.value;
    }

    // Writing none removes the key's entry; writing a value replaces any entry for the key.
    void setValue(const Key& key, std::optional<Value> value) {
        if (!value) {
            std::lock_guard guard(shared_->lock);
            shared_->entries.erase(key);
            return;
        }
        bool startPrune = false;
        {
            std::lock_guard guard(shared_->lock);
            shared_->entries.erase(key);
            shared_->entries.emplace(key, CachedValue<Value>{std::move(*value), now_() + timeToLive_});
            // Decided under the lock, so two writers cannot both start a prune.
            if (shared_->entries.size() > maxSize_ && !shared_->pruneStarted) {
                shared_->pruneStarted = true;
                startPrune = true;
            }
        }
        if (startPrune) schedulePrune();
    }

    // Entries held, expired ones included.
    std::size_t count() const {
        std::lock_guard guard(shared_->lock);
        return shared_->entries.size();
    }

private:
    // What a pending prune may outlive the cache with: it holds the entries only weakly.
    struct Shared {
        mutable std::mutex lock;
        std::unordered_map<Key, CachedValue<Value>, Hash> entries;
        bool pruneStarted = false;
    };

    void schedulePrune() {
        std::weak_ptr<Shared> weak = shared_;
        schedule_([weak, now = now_] {
            auto shared = weak.lock();
            if (!shared) return;
            const auto current = now();
            std::lock_guard guard(shared->lock);
            std::erase_if(shared->entries, [&](const auto& entry) { return entry.second.expiration < current; });
            shared->pruneStarted = false;
        });
    }

    std::shared_ptr<Shared> shared_;
    typename Clock::duration timeToLive_;
    std::size_t maxSize_;
    Now now_;
    Scheduler schedule_;
};

}  // namespace tavrin
