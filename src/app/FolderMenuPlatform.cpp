#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStorageInfo>

#include <mntent.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "app/FolderMenu.h"
#include "platform/Log.h"
#include "platform/PseudoFileSystems.h"
#include "platform/TrashDirectory.h"

namespace tavrin {

namespace {

// How long a rebuild waits for the volumes to answer; one that has not answered by then (a
// network share whose server is gone) is left out of this opening.
constexpr auto volumeDeadline = std::chrono::milliseconds(700);

// Kernel views and the automounter (whose mount points mount on first look) are never offered,
// nor looked at.
bool isSkippedByType(const QByteArray& type) {
    static const std::set<QByteArray> types = {
        "proc",   "sysfs",     "devtmpfs", "devpts",   "cgroup",      "cgroup2",  "securityfs", "pstore",
        "debugfs", "tracefs",  "configfs", "fusectl",  "mqueue",      "hugetlbfs", "bpf",       "autofs",
        "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs", "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal", "ramfs"};
    return types.count(type) > 0;
}

bool isUnder(const QString& path, const QString& folder) { return path == folder || path.startsWith(folder + '/'); }

bool isSkippedByPlace(const QString& mountPoint) {
    for (const char* folder : {"/proc", "/sys", "/dev"}) {
        if (isUnder(mountPoint, folder)) return true;
    }
    // Removable media are mounted below /run/media; the rest of /run is the system's.
    return isUnder(mountPoint, "/run") && !isUnder(mountPoint, "/run/media");
}

// Mount points whose check is still running from an earlier opening: no second thread is sent
// to wait on the same dead share.
// Never destroyed: a check may still be waiting when the process ends.
std::mutex& inFlightMutex = *new std::mutex;
std::set<QString>& inFlight = *new std::set<QString>;

struct VolumeChecks {
    std::mutex mutex;
    std::condition_variable done;
    std::map<size_t, FolderMenuPlatform::Volume> answered;
    size_t finished = 0;
};

// The volume's name when it can be read and holds files, none otherwise. May block for as long as
// the file system takes to answer.
std::optional<FolderMenuPlatform::Volume> check(const QString& mountPoint) {
    struct statfs status {};
    if (::statfs(QFile::encodeName(mountPoint).constData(), &status) != 0) return std::nullopt;
    if (isPseudoFileSystem(static_cast<long>(status.f_type))) return std::nullopt;
    const QStorageInfo info(mountPoint);
    if (!info.isValid() || !info.isReady()) return std::nullopt;
    return FolderMenuPlatform::Volume{mountPoint, info.displayName()};
}

class SystemPlatform : public FolderMenuPlatform {
public:
    std::optional<std::vector<Volume>> mountedVolumes() const override {
        std::FILE* table = ::setmntent("/proc/self/mounts", "re");
        if (table == nullptr) {
            LOG_WARNING("the mounted volumes cannot be listed");
            return std::nullopt;
        }
        std::vector<QString> mountPoints;
        std::set<QString> seen;  // a point mounted over twice is one volume
        struct mntent entry {};
        char buffer[4096];
        while (::getmntent_r(table, &entry, buffer, sizeof buffer) != nullptr) {
            const QString mountPoint = QFile::decodeName(entry.mnt_dir);
            if (isSkippedByType(entry.mnt_type) || isSkippedByPlace(mountPoint)) continue;
            if (seen.insert(mountPoint).second) mountPoints.push_back(mountPoint);
        }
        ::endmntent(table);
        return checked(mountPoints);
    }

    QString homeDirectory() const override { return QDir::homePath(); }

    QString userName() const override {
        const QByteArray name = qgetenv("USER");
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
        const QString home = state.startsWith('/') ? QFile::decodeName(state) : QDir::homePath() + "/.local/state";
        return {home, "/var/log"};
    }
    // Only the volumes that answered are looked at, so a dead share cannot hold the menu up here.
    std::vector<QString> trashFolders(const std::vector<Volume>& volumes) const override {
        std::vector<QString> folders{QFile::decodeName(TrashDirectory::home().files().c_str())};
        for (const Volume& volume : volumes) {
            try {
                const auto trash = TrashDirectory::forVolume(QFile::encodeName(volume.rootPath).toStdString(), false);
                const QString files = QFile::decodeName(trash.files().c_str());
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
        return ::stat(QFile::encodeName(path).constData(), &status) == 0;
    }

private:
    static std::vector<QString> locations(QStandardPaths::StandardLocation location) {
        const QStringList found = QStandardPaths::standardLocations(location);
        return {found.begin(), found.end()};
    }

    // Checks every volume on a thread of its own and waits for them until the deadline.
    static std::vector<Volume> checked(const std::vector<QString>& mountPoints) {
        auto checks = std::make_shared<VolumeChecks>();
        size_t started = 0;
        for (size_t index = 0; index < mountPoints.size(); ++index) {
            const QString mountPoint = mountPoints[index];
            {
                std::lock_guard lock(inFlightMutex);
                if (!inFlight.insert(mountPoint).second) {
                    LOG_WARNING("volume still not answering. path=" + mountPoint);
                    continue;
                }
            }
            ++started;
            std::thread([checks, index, mountPoint] {
                const auto volume = check(mountPoint);
                {
                    std::lock_guard lock(inFlightMutex);
                    inFlight.erase(mountPoint);
                }
                std::lock_guard lock(checks->mutex);
                if (volume) checks->answered.emplace(index, *volume);
                ++checks->finished;
                checks->done.notify_all();
            }).detach();
        }
        std::unique_lock lock(checks->mutex);
        if (!checks->done.wait_for(lock, volumeDeadline, [&] { return checks->finished == started; })) {
            LOG_WARNING(QStringLiteral("some volumes did not answer in time. answered=%1 asked=%2")
                            .arg(checks->finished)
                            .arg(started));
        }
        std::vector<Volume> volumes;
        for (const auto& [index, volume] : checks->answered) volumes.push_back(volume);
        return volumes;
    }
};

}  // namespace

std::shared_ptr<const FolderMenuPlatform> FolderMenuPlatform::system() {
    static const auto platform = std::make_shared<const SystemPlatform>();
    return platform;
}

}  // namespace tavrin
