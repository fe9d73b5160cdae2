#include "platform/MountedVolumes.h"

#include <QByteArray>
#include <QFile>
#include <QStorageInfo>

#include <mntent.h>
#include <sys/vfs.h>

#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "platform/Log.h"
#include "platform/PseudoFileSystems.h"
#include "platform/VolumeName.h"

namespace tavrin {

namespace MountedVolumes {
namespace {

// Kernel views and the automounter (whose mount points mount on first look) are never offered,
// nor looked at.
bool isSkippedByType(const QByteArray& type) {
    static const std::set<QByteArray> types = {
        "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "pstore",
        "debugfs", "tracefs", "configfs", "fusectl", "mqueue", "hugetlbfs", "bpf", "autofs",
        "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs", "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal", "ramfs"};
    return types.count(type) > 0;
}

// File systems whose files live on another machine.
bool isNetworkType(const QByteArray& type) {
    static const std::set<QByteArray> types = {
        "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "ceph", "glusterfs", "lustre", "davfs",
        "fuse.sshfs", "fuse.rclone", "fuse.davfs2", "fuse.s3fs", "fuse.glusterfs", "fuse.ceph", "fuse.curlftpfs"};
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

// Mount points whose check is still running from an earlier call: no second thread is sent to
// wait on the same dead share.
// Never destroyed: a check may still be waiting when the process ends.
std::mutex& inFlightMutex = *new std::mutex;
std::set<QString>& inFlight = *new std::set<QString>;

struct Checks {
    std::mutex mutex;
    std::condition_variable done;
    std::map<size_t, Volume> answered;
    std::set<size_t> finished;
};

// The volume's name when it can be read and holds files, none otherwise. May block for as long as
// the file system takes to answer.
std::optional<Volume> checkOne(const QString& mountPoint) {
    struct statfs status {};
    if (::statfs(QFile::encodeName(mountPoint).constData(), &status) != 0) return std::nullopt;
    if (isPseudoFileSystem(static_cast<long>(status.f_type))) return std::nullopt;
    const QStorageInfo info(mountPoint);
    if (!info.isValid() || !info.isReady()) return std::nullopt;
    return Volume{mountPoint, volumeName(info.name(), info.rootPath())};
}

std::optional<std::vector<QString>> mountPoints(Places places) {
    std::FILE* table = ::setmntent("/proc/self/mounts", "re");
    if (table == nullptr) {
        LOG_WARNING("the mounted volumes cannot be listed");
        return std::nullopt;
    }
    std::vector<QString> points;
    std::set<QString> seen;  // a point mounted over twice is one volume
    struct mntent entry {};
    char buffer[4096];
    while (::getmntent_r(table, &entry, buffer, sizeof buffer) != nullptr) {
        const QString mountPoint = QFile::decodeName(entry.mnt_dir);
        if (isSkippedByType(entry.mnt_type)) continue;
        if (places != Places::all && isSkippedByPlace(mountPoint)) continue;
        if (places == Places::local && isNetworkType(entry.mnt_type)) continue;
        if (seen.insert(mountPoint).second) points.push_back(mountPoint);
    }
    ::endmntent(table);
    return points;
}

}  // namespace

std::optional<Answer> check(Places places, std::chrono::milliseconds deadline) {
    const std::optional<std::vector<QString>> points = mountPoints(places);
    if (!points) return std::nullopt;
    auto checks = std::make_shared<Checks>();
    std::set<size_t> started;
    for (size_t index = 0; index < points->size(); ++index) {
        const QString mountPoint = (*points)[index];
        {
            std::lock_guard lock(inFlightMutex);
            if (!inFlight.insert(mountPoint).second) {
                LOG_WARNING("volume still not answering. path=" + mountPoint);
                continue;
            }
        }
        started.insert(index);
        std::thread([checks, index, mountPoint] {
            const auto volume = checkOne(mountPoint);
            {
                std::lock_guard lock(inFlightMutex);
                inFlight.erase(mountPoint);
            }
            std::lock_guard lock(checks->mutex);
            if (volume) checks->answered.emplace(index, *volume);
            checks->finished.insert(index);
            checks->done.notify_all();
        }).detach();
    }
    std::unique_lock lock(checks->mutex);
    if (!checks->done.wait_for(lock, deadline, [&] { return checks->finished.size() == started.size(); })) {
        LOG_WARNING(QStringLiteral("some volumes did not answer in time. answered=%1 asked=%2")
                        .arg(checks->finished.size())
                        .arg(started.size()));
    }
    Answer answer;
    for (const auto& [index, volume] : checks->answered) answer.answered.push_back(volume);
    for (size_t index = 0; index < points->size(); ++index) {
        if (checks->finished.count(index) == 0) answer.unanswered.push_back((*points)[index]);
    }
    return answer;
}

}  // namespace MountedVolumes

}  // namespace tavrin
