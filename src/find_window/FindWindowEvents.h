#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "files/Path.h"
#include "find_window/NameSearchOption.h"
#include "find_window/SearchDescriptor.h"
#include "find_window/ResultAction.h"
#include "find_window/SearchLocation.h"
#include "platform/BlockOperation.h"
#include "store/StoreEvent.h"

namespace tavrin::find {

// Every event of the find window's store. The search's own events carry the identity of the
// search they belong to, so that a batch or a completion of a search that was ended or replaced
// never lands in a later one.

// A search begins, before its operation can run. The state keeps its identity; the operation
// that walks for it goes to the store's effects, which cancel it when the search is ended or
// replaced, or when the window and its store go.
struct SearchStarted : StoreEvent {
    uint64_t search;
    std::shared_ptr<BlockOperation> task;
    SearchStarted(uint64_t search, std::shared_ptr<BlockOperation> task) : search(search), task(std::move(task)) {}
};

// One batch of hits, from the search operation's thread.
struct SearchResultsUpdated : StoreEvent {
    uint64_t search;
    std::vector<Path> batch;
    SearchResultsUpdated(uint64_t search, std::vector<Path> batch) : search(search), batch(std::move(batch)) {}
};

// The search operation ended (finished, failed or cancelled), from its thread.
struct SearchCompleted : StoreEvent {
    uint64_t search;
    explicit SearchCompleted(uint64_t search) : search(search) {}
};

// The window ends the running search, handing its results on or not.
struct SearchTerminated : StoreEvent {
    bool showResults;
    explicit SearchTerminated(bool showResults) : showResults(showResults) {}
};

struct MaxResultsUpdated : StoreEvent {
    std::optional<int> value;
    explicit MaxResultsUpdated(std::optional<int> value) : value(value) {}
};

struct SearchLocationUpdated : StoreEvent {
    SearchLocation location;
    explicit SearchLocationUpdated(SearchLocation location) : location(std::move(location)) {}
};

struct ResultActionUpdated : StoreEvent {
    ResultAction action;
    explicit ResultActionUpdated(ResultAction action) : action(action) {}
};

// `option` is none only when the criterion is off and the row's text made no option (an
// expression that does not compile): turning the box off must clear the criterion all the same.
struct NameCriterionUpdated : StoreEvent {
    bool enabled;
    std::optional<NameSearchOption> option;
    bool caseSensitive;
    bool negated;
    NameCriterionUpdated(bool enabled, std::optional<NameSearchOption> option, bool caseSensitive, bool negated)
        : enabled(enabled), option(std::move(option)), caseSensitive(caseSensitive), negated(negated) {}
};

struct ExtensionCriterionUpdated : StoreEvent {
    bool enabled;
    QString value;
    bool negated;
    ExtensionCriterionUpdated(bool enabled, QString value, bool negated)
        : enabled(enabled), value(std::move(value)), negated(negated) {}
};

struct VisibilityCriterionUpdated : StoreEvent {
    bool enabled;
    bool invisible;
    VisibilityCriterionUpdated(bool enabled, bool invisible) : enabled(enabled), invisible(invisible) {}
};

struct PackageCriterionUpdated : StoreEvent {
    bool includePackages;
    explicit PackageCriterionUpdated(bool includePackages) : includePackages(includePackages) {}
};

struct PackageRequirementCriterionUpdated : StoreEvent {
    bool enabled;
    bool requirePackages;
    PackageRequirementCriterionUpdated(bool enabled, bool requirePackages)
        : enabled(enabled), requirePackages(requirePackages) {}
};

struct ItemTypeCriterionUpdated : StoreEvent {
    bool enabled;
    ItemKind kind;
    ItemTypeCriterionUpdated(bool enabled, ItemKind kind) : enabled(enabled), kind(kind) {}
};

// The name row's expression does not compile; the criterion keeps its previous value.
struct InvalidRegexPatternEntered : StoreEvent {};

}  // namespace tavrin::find
