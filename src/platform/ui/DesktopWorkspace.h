#pragma once

#include <functional>

#include "platform/Workspace.h"

namespace tavrin {

// The desktop's file manager over the session bus, and the desktop's default applications.
class DesktopWorkspace : public Workspace {
public:
    // Opens a URL with the desktop's default application (QDesktopServices by default).
    using UrlOpener = std::function<bool(const QUrl&)>;

    explicit DesktopWorkspace(UrlOpener opener = {});

    void showItemProperties(const QUrl& item, Completion done) override;
    // When no file manager answers, the items' enclosing folders are opened instead; it fails
    // only when one of those cannot be opened either.
    void reveal(const QList<QUrl>& items, Completion done) override;
    // A named application is started directly with the item's path as its one argument.
    void open(const QUrl& item, const std::optional<QString>& application) override;

private:
    UrlOpener opener_;
};

}  // namespace tavrin
