/*
 * Answers the folder menu's questions about the system from Qt's standard locations, environment
 * variables, fixed paths and the mounted volumes. The implementing class has no data members, so
 * one shared instance can serve the whole process. The volumes that `mountedVolumes` reports are
 * the ones to hand to `trashFolders`, which looks at no others.
 */
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

#include "app/FolderMenu.h"
#include "platform/MountedVolumes.h"
#include "platform/TrashDirectory.h"

namespace tavrin {

namespace {

class SystemPlatform : public FolderMenuPlatform {
public:
    // A rebuild waits for the volumes at most MountedVolumes' deadline; one that has not answered by
    // then (a network share whose server is gone) is left out of this opening.
    std::optional<std::vector<Volume>> mountedVolumes() const override {
        const std::optional<MountedVolumes::Answer> answer = MountedVolumes::check();
        if (!answer) return std::nullopt;
        std::vector<Volume> volumes;
        for (const MountedVolumes::Volume& volume : answer->answered) volumes.push_back({volume.rootPath, volume.name});
        return volumes;
    }

    QString homeDirectory() const override { return QDir::homePath(); }

    QString userName() const override {
        const QByteArray name = qgetenv("USER");
        // An unset and an empty USER are treated alike: the last part of the home path stands in,
        // so "/srv/guest" gives "guest".
        return name.isEmpty() ? QDir(homeDirectory()).dirName() : QString::fromLocal8Bit(name);
    }

    std::vector<QString> dataFolders() const override {
        return locations(QStandardPaths::GenericDataLocation);
    }
    std::vector<QString> cacheFolders() const override {
        auto folders = locations(QStandardPaths::GenericCacheLocation);
        folders.push_back("/var/cache");
        return folders;
    }
    std::vector<QString> configFolders() const override { return locations(QStandardPaths::GenericConfigLocation); }
    std::vector<QString> logFolders() const override {
        const QByteArray state = qgetenv("XDG_STATE_HOME");
        // Only an absolute path is taken from the variable; when it is unset, empty or relative,
        // such as "state", the folder under the home directory is used.
        const QString home = state.startsWith('/') ? QFile::decodeName(state) : QDir::homePath() + "/.local/state";
        return {home, "/var/log"};
    }
    // Only the volumes that answered are looked at, so a dead share cannot hold the menu up here.
    std::vector<QString> trashFolders(const std::vector<Volume>& volumes) const override {
        std::vector<QString> folders{QFile::decodeName(TrashDirectory::home().files().c_str())};
        for (const Volume& volume : volumes) {
            // The `try` sits inside the loop so that a volume that throws is passed over and the
            // later ones are still visited.
            try {
                const auto trash = TrashDirectory::forVolume(QFile::encodeName(volume.rootPath).toStdString(), false);
                const QString files = QFile::decodeName(trash.files().c_str());
                // Without this test, a volume whose trash is a folder already listed would have
                // its items shown twice.
                if (std::find(folders.begin(), folders.end(), files) == folders.end()) folders.push_back(files);
            } catch (const std::system_error&) {
                // this volume holds no trash of ours
            }
        }
        return folders;
    }
    std::vector<QString> crashReportFolders() const override { return {"/var/crash", "/var/lib/systemd/coredump"}; }

    bool exists(const QString& path) const override {
        struct stat status {};
        // `stat` follows links, so a dangling link counts as absent, as does a path that may not
        // be reached. The kind of file is not checked.
        return ::stat(QFile::encodeName(path).constData(), &status) == 0;
    }

private:
    static std::vector<QString> locations(QStandardPaths::StandardLocation location) {
        // Qt puts the writable location first, which keeps the user's folder ahead of the
        // system's.
        const QStringList found = QStandardPaths::standardLocations(location);
        return {found.begin(), found.end()};
    }
};

}  // namespace

std::shared_ptr<const FolderMenuPlatform> FolderMenuPlatform::system() {
    // Created on the first call; C++ runs this initialisation once even when threads race.
    static const auto platform = std::make_shared<const SystemPlatform>();
    return platform;
}

}  // namespace tavrin
