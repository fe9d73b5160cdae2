#include "app/commands/WindowOpening.h"

#include "app/PathListText.h"
#include "app/WindowOpeners.h"
#include "utilities/Dispatch.h"
#include "platform/Log.h"

namespace tavrin {

namespace {

// Items chosen off the main thread (a panel's answer, the results of a search) are held here as
// they are now, so that the window acts on them only; items handed over on the main thread come
// from a window or the launch, which held them when they were read.
std::vector<Path> heldWhereAllowed(std::vector<Path> items) {
    if (Dispatch::isMainThread()) return items;
    for (Path& item : items) {
        if (!item.identity()) item = item.held();
    }
    return items;
}

void openForItems(WindowOpeners::ForItems WindowOpeners::*entry, const char* window, const std::vector<Path>& chosen) {
    Dispatch::onMain([entry, window, items = heldWhereAllowed(chosen)]() mutable {
        const auto& opener = WindowOpeners::shared().*entry;
        if (opener) opener(std::move(items));
        else LOG_WARNING(QStringLiteral("window not available: %1. items=%2").arg(QLatin1String(window), pathListText(items)));
    });
}

void open(std::function<void()> WindowOpeners::*entry, const char* window) {
    Dispatch::onMain([entry, window] {
        const auto& opener = WindowOpeners::shared().*entry;
        if (opener) opener();
        else LOG_WARNING(QStringLiteral("window not available: %1").arg(QLatin1String(window)));
    });
}

}  // namespace

namespace WindowOpening {

void fileInfo(const std::vector<Path>& items) { openForItems(&WindowOpeners::fileInfo, "info window", items); }
void list(const std::vector<Path>& items) { openForItems(&WindowOpeners::list, "list window", items); }
void rename(const std::vector<Path>& items) { openForItems(&WindowOpeners::rename, "rename dialog", items); }
void showSearch() { open(&WindowOpeners::showSearch, "find window"); }
void showPreferences() { open(&WindowOpeners::showPreferences, "preferences window"); }

void addToFrontList(const std::vector<Path>& items) {
    Dispatch::onMain([items] {
        const auto& adder = WindowOpeners::shared().addToFrontList;
        // An adder that returns false is treated like one that was never registered: both fall
        // through to a new list.
        if (adder && adder(items)) return;
        // Results are never dropped for want of a list window to take them.
        LOG_INFO(QStringLiteral("no front list window; opening a new list. items=%1").arg(items.size()));
        list(items);
    });
}

}  // namespace WindowOpening

}  // namespace tavrin
