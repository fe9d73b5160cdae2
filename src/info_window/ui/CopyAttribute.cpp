#include "info_window/ui/CopyAttribute.h"

#include <QClipboard>
#include <QGuiApplication>

#include <atomic>

#include "utilities/Dispatch.h"

namespace tavrin::info {

namespace {

// Which copy was asked for last; an older one that finishes later does not overwrite it.
std::atomic<unsigned long> latestCopy{0};

}  // namespace

void CopyAttribute::execute(const InfoWindowState& state, Store<InfoWindowState>&) const {
    const std::optional<Path> item = state.displayedPath();
    if (!item) return;
    const unsigned long ticket = ++latestCopy;
    Dispatch::inBackground([item = *item, attribute = attribute, ticket] {
        const std::optional<QString> text = copyableText(item, attribute);
        if (!text) return;
        Dispatch::onMain([text = *text, ticket] {
            if (ticket != latestCopy.load()) return;
            QClipboard* clipboard = QGuiApplication::clipboard();
            clipboard->clear();
            clipboard->setText(text);
        });
    });
}

}  // namespace tavrin::info
