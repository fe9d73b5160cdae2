#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "find_window/FindWindowState.h"
#include "find_window/NameHistory.h"
#include "store/StoreMiddleware.h"

namespace tavrin::find {

// The find store's middleware that keeps the names searched for: when a search starts, the name
// `typedName` answers (none while the name criterion is off or nothing is typed) goes in front of
// the history, which saves it under "find-name-history".
class NameHistoryRecorder : public StoreMiddleware<FindWindowState> {
public:
    using TypedName = std::function<std::optional<QString>()>;

    NameHistoryRecorder(std::shared_ptr<NameHistory> history, TypedName typedName)
        : history_(std::move(history)), typedName_(std::move(typedName)) {}

    void reduced(const StoreEvent& event, const FindWindowState& before, const FindWindowState& after) override;

private:
    std::shared_ptr<NameHistory> history_;
    TypedName typedName_;
};

}  // namespace tavrin::find
