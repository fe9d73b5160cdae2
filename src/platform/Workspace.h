#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

// The desktop's file manager and opener: showing an item's properties window, revealing items,
// opening them with an application. Items are file URLs; nothing is ever passed through a shell.
class Workspace {
public:
    // Called with none when the file manager took the request, else with its error text.
    using Completion = std::function<void(const std::optional<QString>& error)>;

    virtual ~Workspace() = default;

    virtual void showItemProperties(const QUrl& item, Completion done) = 0;
    // Shows the items selected in the file manager's windows; `done` as for the properties.
    virtual void reveal(const QList<QUrl>& items, Completion done) = 0;
    // With the default application for the item when `application` is none.
    virtual void open(const QUrl& item, const std::optional<QString>& application) = 0;

    // The workspace in use; until one is installed, requests are logged and refused.
    static std::shared_ptr<Workspace> shared();
    static void install(std::shared_ptr<Workspace> workspace);
};

}  // namespace tavrin
