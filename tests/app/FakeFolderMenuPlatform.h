/*
 * Hands the folder menu a set of system places held in plain fields, which a test assigns before
 * it builds the menu. The lists come back just as they were set, but existence is asked of the
 * real file system, so a folder counts as present only when it is on disk.
 */
#pragma once

#include <QFileInfo>

#include "app/FolderMenu.h"

namespace tavrin {

// A system whose places are folders of the test's own.
struct FakePlatform : FolderMenuPlatform {
    // Starts as a mount table that is present but empty; resetting it means there is no table at
    // all.
    std::optional<std::vector<Volume>> volumes = std::vector<Volume>{};
    QString home, user = "tester";
    std::vector<QString> data, caches, config, logs, trashes, crashes;

    std::optional<std::vector<Volume>> mountedVolumes() const override { return volumes; }
    QString homeDirectory() const override { return home; }
    QString userName() const override { return user; }
    std::vector<QString> dataFolders() const override { return data; }
    std::vector<QString> cacheFolders() const override { return caches; }
    std::vector<QString> configFolders() const override { return config; }
    std::vector<QString> logFolders() const override { return logs; }
    std::vector<QString> trashFolders(const std::vector<Volume>&) const override { return trashes; }
    std::vector<QString> crashReportFolders() const override { return crashes; }
    bool exists(const QString& path) const override { return QFileInfo::exists(path); }
};

}  // namespace tavrin
