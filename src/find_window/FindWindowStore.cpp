#include "find_window/FindWindowStore.h"

#include <cstdint>
#include <optional>

#include "app/GlobalCommands.h"
#include "app/GlobalStore.h"
#include "app/commands/WindowOpening.h"
#include "find_window/FindWindowEvents.h"
#include "platform/BlockOperation.h"
#include "utilities/Dispatch.h"

namespace tavrin::find {

namespace {

// The hits are copied out and handed to the application's commands on the background queue: a
// search may have found a million, and neither copying them nor letting them go may hold up the
// window. The commands open their windows on the main thread themselves.
void handOn(ResultAction action, SearchResults results, size_t limit) {
    Dispatch::inBackground([action, results = std::move(results), limit] {
        std::vector<Path> items = results.first(limit);
        Store<GlobalState>& global = GlobalStore::shared();
        switch (action) {
        case ResultAction::newList: global.perform(GlobalCommands<GlobalState>::list(std::move(items))); break;
        case ResultAction::infoWindow: global.perform(GlobalCommands<GlobalState>::fileInfo(std::move(items))); break;
        // The list window takes them in the background; with none open they go to a new one.
        case ResultAction::addToFrontList: WindowOpening::addToFrontList(items); break;
        }
    });
}

// Runs on the main thread, as every reduction does.
class SearchEffects : public StoreMiddleware<FindWindowState> {
public:
    // A search still walking has nothing left to hand its hits to.
    ~SearchEffects() override { stop(); }

    void attach(WeakStore<FindWindowState> store) { store_ = std::move(store); }

    void reduced(const StoreEvent& event, const FindWindowState& before, const FindWindowState& after) override {
        const std::optional<ActiveSearch>& search = before.currentSearch;
        if (event.is<SearchResultsUpdated>()) {
            endAtTheLimit(after);
        } else if (const auto* e = event.as<SearchStarted>()) {
            // A search that is replaced stops walking: nothing would take its hits any more.
            if (e->search != runningId_) stop();
            running_ = e->task;
            runningId_ = e->search;
        } else if (const auto* e = event.as<SearchTerminated>()) {
            if (!search) return;
            stop();
            if (e->showResults) handOn(before.resultAction, search->results, before.resultLimit());
        } else if (const auto* e = event.as<SearchCompleted>()) {
            if (!search || search->id != e->search) return;
            running_.reset();
            // A walk quicker than the window may end before the end at the limit, queued behind
            // the batch that reached it, is reduced: the search still ends as the limit ends it.
            if (endedAtLimit_ == search->id) {
                handOn(before.resultAction, search->results, before.resultLimit());
            } else if (!search->results.empty()) {
                handOn(ResultAction::newList, search->results, search->results.size());
            }
        }
    }

private:
    // A search whose hits reach the limit is ended as Show Results would end it, once: batches
    // still queued behind this one change nothing once it has ended.
    void endAtTheLimit(const FindWindowState& state) {
        const std::optional<ActiveSearch>& search = state.currentSearch;
        if (!search || !state.maxResults || search->results.size() < state.resultLimit()) return;
        if (endedAtLimit_ == search->id || !store_) return;
        endedAtLimit_ = search->id;
        store_->dispatch(SearchTerminated(true));
    }

    void stop() {
        if (running_) running_->cancel();
        running_.reset();
    }

    std::optional<WeakStore<FindWindowState>> store_;
    std::shared_ptr<BlockOperation> running_;
    uint64_t runningId_ = 0;
    std::optional<uint64_t> endedAtLimit_;
};

}  // namespace

std::unique_ptr<Store<FindWindowState>> makeFindWindowStore(Store<FindWindowState>::Middlewares others) {
    auto effects = std::make_shared<SearchEffects>();
    Store<FindWindowState>::Middlewares middlewares{effects};
    middlewares.insert(middlewares.end(), others.begin(), others.end());
    auto store = std::make_unique<Store<FindWindowState>>(FindWindowState{}, std::move(middlewares));
    effects->attach(store->weak());
    return store;
}

}  // namespace tavrin::find
