#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

namespace tavrin {

// How an open panel is set up.
struct OpenPanelOptions {
    bool allowsMultipleSelection = false;
    bool canChooseDirectories = false;
    bool canChooseFiles = true;
    bool showsHiddenFiles = true;
    QString title;  // the panel window's title

    friend bool operator==(const OpenPanelOptions&, const OpenPanelOptions&) = default;
};

enum class ModalResponse {
    cancel = 0,
    ok = 1
};

// Called on the main thread when the panel closes, with the chosen items in the panel's order.
using OpenPanelCompletion = std::function<void(ModalResponse response, const QList<QUrl>& urls)>;

// Shows a panel without blocking and calls the completion when it closes; runs on the main thread.
using OpenPanelPresenter = std::function<void(const OpenPanelOptions& options, OpenPanelCompletion completion)>;

}  // namespace tavrin
