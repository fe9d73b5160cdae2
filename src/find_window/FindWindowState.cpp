/*
 * Reduces the find window's events into its state, one branch per event type, without starting or
 * stopping any walk itself. A criterion that is switched off has its optional field cleared, so an
 * empty field means no such test. Search events create, fill and clear currentSearch, and batches
 * and completions count only if their identity matches it.
 */
#include "find_window/FindWindowState.h"

#include <limits>

#include "find_window/FindWindowEvents.h"

namespace tavrin::find {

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
    } else if (const auto* e = event.as<VisibilityCriterionUpdated>()) {
        if (e->enabled) criteria.invisible = e->invisible;
        else criteria.invisible.reset();
    } else if (const auto* e = event.as<PackageCriterionUpdated>()) {
        criteria.includePackageContents = e->includePackages;
    } else if (const auto* e = event.as<PackageRequirementCriterionUpdated>()) {
        if (e->enabled) criteria.isPackage = e->requirePackages;
        else criteria.isPackage.reset();
    } else if (const auto* e = event.as<ItemTypeCriterionUpdated>()) {
        if (e->enabled) criteria.itemKind = e->kind;
        else criteria.itemKind.reset();
    } else if (event.is<InvalidRegexPatternEntered>()) {
        // The name criterion keeps its previous value.
    } else if (const auto* e = event.as<SearchStarted>()) {
        // Replaces any earlier search along with its hits. If search 5 starts while 4 is current,
        // a late batch tagged 4 fails the identity test below and is dropped.
        currentSearch = ActiveSearch{e->search, {}};
    } else if (const auto* e = event.as<SearchResultsUpdated>()) {
        if (currentSearch && currentSearch->id == e->search) {
            currentSearch->results = currentSearch->results.appending(e->batch);
        }
    } else if (event.is<SearchTerminated>()) {
        // This event carries no identity, so it ends whichever search is current. The hits leave
        // the state here, so handing them on takes the state from before this reduction.
        currentSearch.reset();
    } else if (const auto* e = event.as<SearchCompleted>()) {
        if (currentSearch && currentSearch->id == e->search) currentSearch.reset();
    }
}

size_t FindWindowState::resultLimit() const {
    // The sign is tested before the cast: -1 means no limit, as an unset value does, while 0 stays
    // a limit of zero hits.
    return maxResults && *maxResults >= 0 ? size_t(*maxResults) : std::numeric_limits<size_t>::max();
}

QString FindWindowState::description() const {
    return QStringLiteral("FindWindowState(searching: %1, results: %2)")
        .arg(currentSearch ? QStringLiteral("yes") : QStringLiteral("no"))
        .arg(currentSearch ? currentSearch->results.size() : 0);
}

}  // namespace tavrin::find
