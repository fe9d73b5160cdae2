#include "find_window/FindWindowState.h"

#include <limits>

#include "app/GlobalCommands.h"
#include "app/GlobalStore.h"
#include "app/commands/WindowOpening.h"
#include "find_window/FindWindowEvents.h"
#include "platform/Log.h"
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

}  // namespace

void FindWindowState::react(const StoreEvent& event) {
    if (const auto* e = event.as<MaxResultsUpdated>()) {
        maxResults = e->value;
    } else if (const auto* e = event.as<ResultActionUpdated>()) {
        resultAction = e->action;
    } else if (const auto* e = event.as<SearchLocationUpdated>()) {
        location = e->location;
    } else if (const auto* e = event.as<NameCriterionUpdated>()) {
        if (e->enabled && e->option) criteria.name = SearchDescriptor::Name{e->caseSensitive, *e->option, e->negated};
        else criteria.name.reset();
    } else if (const auto* e = event.as<ExtensionCriterionUpdated>()) {
        if (e->enabled) criteria.extension = SearchDescriptor::Extension{e->value, e->negated};
        else criteria.extension.reset();
    } else if (const auto* e = event.as<VisibiltyCriterionUpdated>()) {
        if (e->enabled) criteria.invisible = e->invisible;
        else criteria.invisible.reset();
    } else if (const auto* e = event.as<PackageCriterionUpdated>()) {
        criteria.includePackageContents = e->includePackages;
    } else if (const auto* e = event.as<PackageRequirementCriterionUpdated>()) {
        if (e->enabled) criteria.isPackage = e->requirePackages;
        else criteria.isPackage.reset();
    } else if (event.is<InvalidRegexPatternEntered>()) {
        // The name criterion keeps its previous value.
    } else if (const auto* e = event.as<SearchStarted>()) {
        // A search that is replaced stops walking: nothing would take its hits any more.
        if (currentSearch && currentSearch->task && currentSearch->id != e->reference.id) currentSearch->task->cancel();
        currentSearch = e->reference;
    } else if (const auto* e = event.as<SearchResultsUpdated>()) {
        if (currentSearch && currentSearch->id == e->search) {
            currentSearch->results = currentSearch->results.appending(e->batch);
        }
    } else if (const auto* e = event.as<SearchTerminated>()) {
        if (!currentSearch) return;
        if (currentSearch->task) currentSearch->task->cancel();
        if (e->showResults) {
            const size_t limit = maxResults && *maxResults >= 0 ? size_t(*maxResults) : std::numeric_limits<size_t>::max();
            handOn(resultAction, currentSearch->results, limit);
        }
        currentSearch.reset();
    } else if (const auto* e = event.as<SearchCompleted>()) {
        if (!currentSearch || currentSearch->id != e->search) return;
        if (!currentSearch->results.empty()) {
            handOn(ResultAction::newList, currentSearch->results, currentSearch->results.size());
        }
        currentSearch.reset();
    }
}

QString FindWindowState::description() const {
    return QStringLiteral("FindWindowState(searching: %1, results: %2)")
        .arg(currentSearch ? QStringLiteral("yes") : QStringLiteral("no"))
        .arg(currentSearch ? currentSearch->results.size() : 0);
}

}  // namespace tavrin::find
