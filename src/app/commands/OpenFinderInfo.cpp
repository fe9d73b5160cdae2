#include "app/commands/OpenFinderInfo.h"

#include <memory>
#include <mutex>

#include "app/CommandFailure.h"
#include "app/OpenPanels.h"
#include "platform/Localizable.h"
#include "platform/Log.h"
#include "platform/Workspace.h"

namespace tavrin {

namespace {

// The answers for the items of one request: the failures go into one alert once all have come.
struct Answers {
    // Guards the count and the failures, as answers may come on different threads.
    std::mutex mutex;
    // Every item must answer exactly once: a missing answer would keep the count above zero and
    // hold back the alert.
    size_t waiting;
    std::vector<CommandFailure::Item> failures;

    explicit Answers(size_t count) : waiting(count) {}

    void add(const Path& item, const std::optional<QString>& error) {
        std::vector<CommandFailure::Item> all;
        {
            std::lock_guard lock(mutex);
            if (error) failures.push_back({item.name(), *error});
            // With three items the count goes 2, 1, 0, and only the call that reaches 0 goes on,
            // if there were failures.
            if (--waiting != 0 || failures.empty()) return;
            all = failures;
        }
        // Shown from a copy after the lock is released, so the alert never runs with the mutex
        // held.
        CommandFailure::show(Localizable::text("Showing the properties in the file manager failed."), all);
    }
};

void showEach(const std::vector<Path>& items) {
    // Each callback shares ownership, so the answers outlive this call. For no items nothing is
    // asked and no alert follows.
    auto answers = std::make_shared<Answers>(items.size());
    for (const Path& item : items) {
        Workspace::shared()->showItemProperties(item.url(), [item, answers](const std::optional<QString>& error) {
            if (error) LOG_ERROR("failed to show item properties. path=[" + item.description() + "] error=[" + *error + "]");
            else LOG_DEBUG("item properties shown. path=[" + item.description() + "]");
            answers->add(item, error);
        });
    }
}

}  // namespace

void OpenFinderInfo::execute(const CommandContext& context) const {
    if (const auto chosen = context.itemsFor(items)) {
        showEach(*chosen);
        return;
    }
    OpenPanels::shared()->chooseFiles(Localizable::text("Choose Items to Show in the File Manager"), true, true,
                                      [](const std::vector<Path>& chosen) { showEach(chosen); });
}

}  // namespace tavrin
