#pragma once

#include <QList>
#include <QUrl>

#include <mutex>
#include <optional>
#include <vector>

#include "app/OpenPanels.h"
#include "platform/Alerts.h"
#include "utilities/Dispatch.h"
#include "platform/Workspace.h"
#include "support/FakeAlerts.h"

namespace tavrin {

// Panels that answer at once, on the background queue as the real ones do; none means cancelled.
struct FakePanels : OpenPanels {
    std::optional<Path> folder;
    std::optional<std::vector<Path>> items;
    int folderPanels = 0;
    int itemPanels = 0;
    bool onlyFoldersAndFiles = true;   // every items panel allowed both
    bool keepFolderPanelOpen = false;  // the folder panel neither answers nor lets its callback go
    FolderChosen openFolderPanel;
    std::vector<QString> titles;  // of every panel, in order

    using OpenPanels::chooseDirectory;
    using OpenPanels::chooseFiles;

    void chooseFiles(const QString& title, bool allowDirectories, bool allowFiles, ItemsChosen callback) override {
        std::lock_guard lock(mutex);
        ++itemPanels;
        titles.push_back(title);
        onlyFoldersAndFiles &= allowDirectories && allowFiles;
        if (items) Dispatch::inBackground([callback, chosen = *items] { callback(chosen); });
    }
    void chooseDirectory(const QString& title, FolderChosen callback) override {
        std::lock_guard lock(mutex);
        ++folderPanels;
        titles.push_back(title);
        if (keepFolderPanelOpen) openFolderPanel = callback;
        else if (folder) Dispatch::inBackground([callback, chosen = *folder] { callback(chosen); });
    }

    std::mutex mutex;
};

struct FakeWorkspace : Workspace {
    std::vector<QUrl> properties;
    std::vector<QList<QUrl>> revealed;
    std::vector<std::pair<QUrl, std::optional<QString>>> opened;
    std::optional<QString> failure;  // what showing properties and revealing answer

    void showItemProperties(const QUrl& item, Completion done) override {
        {
            std::lock_guard lock(mutex);
            properties.push_back(item);
        }
        done(failure);
    }
    void reveal(const QList<QUrl>& items, Completion done) override {
        {
            std::lock_guard lock(mutex);
            revealed.push_back(items);
        }
        done(failure);
    }
    void open(const QUrl& item, const std::optional<QString>& application) override {
        std::lock_guard lock(mutex);
        opened.emplace_back(item, application);
    }

    std::mutex mutex;
};

}  // namespace tavrin
