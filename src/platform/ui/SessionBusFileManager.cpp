#include "platform/ui/SessionBusFileManager.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QTimer>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/ui/FileManagerBus.h"

namespace tavrin {

namespace {

// The process's owner, read from /proc, or none when it is gone.
std::optional<uid_t> ownerOfProcess(uint pid) {
    struct stat st {};
    const std::string path = "/proc/" + std::to_string(pid);
    // The /proc entry normally carries the process's effective user as its owner.
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return st.st_uid;
}

void relaunch(const QDBusConnection& bus, const FileManagerControl::Completion& done) {
    QDBusMessage start = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                        "org.freedesktop.DBus", "StartServiceByName");
    start << QString(FileManagerBus::service) << uint(0);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(start));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [done](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<uint> reply = *call;
        if (reply.isError()) {
            done(reply.error().name() + ": " + reply.error().message());
        } else {
            done(std::nullopt);
        }
    });
}

}  // namespace

SessionBusFileManager::SessionBusFileManager(std::chrono::milliseconds quitTimeout) : quitTimeout_(quitTimeout) {}

void SessionBusFileManager::quit(bool relaunchAfter, Completion done) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface* busInterface = bus.isConnected() ? bus.interface() : nullptr;
    if (busInterface == nullptr) {
        done("there is no session bus");
        return;
    }
    const QDBusReply<QString> owner = busInterface->serviceOwner(FileManagerBus::service);
    if (!owner.isValid()) {
        done(QString("no file manager owns %1 on the session bus").arg(FileManagerBus::service));
        return;
    }
    // Asking by the owner's unique name rather than the service name ties both answers to one
    // connection, even if the service changes hands meanwhile.
    const QDBusReply<uint> uid = busInterface->serviceUid(owner.value());
    const QDBusReply<uint> pid = busInterface->servicePid(owner.value());
    if (!uid.isValid() || !pid.isValid()) {
        done(QString("the bus does not tell which process owns %1").arg(FileManagerBus::service));
        return;
    }
    // The bus and /proc must both name the current user. An empty optional compares unequal, so a
    // process that has vanished is refused here as well.
    if (uid.value() != ::getuid() || ownerOfProcess(pid.value()) != ::getuid()) {
        done(QString("the file manager (process %1) belongs to another user").arg(pid.value()));
        return;
    }
    // To kill, 0 means the caller's whole process group, and 1 is the init process; signalling our
    // own pid would end this application.
    if (pid.value() <= 1 || pid_t(pid.value()) == ::getpid()) {
        done(QString("refusing to end process %1").arg(pid.value()));
        return;
    }

    // Watch for the name to go before signalling, so that a quick exit is not missed.
    auto* watcher = new QDBusServiceWatcher(FileManagerBus::service, bus, QDBusServiceWatcher::WatchForUnregistration);
    // A child of the watcher, so deleting the watcher also cancels the timeout.
    auto* timeout = new QTimer(watcher);
    timeout->setSingleShot(true);
    // Shared by the callbacks below, since each lambda holds its own copy of what it captures.
    auto finished = std::make_shared<bool>(false);
    const QString ownerName = owner.value();
    auto finish = [watcher, finished, done](std::optional<QString> failure) {
        if (*finished) return;
        *finished = true;
        watcher->deleteLater();
        done(std::move(failure));
    };
    // Marks the request finished before relaunching, so a second notice of the exit cannot start
    // the service twice. From then on relaunch owns the completion.
    auto gone = [=] {
        if (*finished) return;
        if (!relaunchAfter) {
            finish(std::nullopt);
            return;
        }
        *finished = true;
        watcher->deleteLater();
        relaunch(bus, done);
    };
    QObject::connect(watcher, &QDBusServiceWatcher::serviceUnregistered, watcher, gone);
    // A timeout only reports failure: no stronger signal follows, and a later exit no longer
    // triggers a relaunch.
    QObject::connect(timeout, &QTimer::timeout, watcher, [=] {
        finish(QString("the file manager (process %1) did not quit").arg(pid.value()));
    });

    if (::kill(pid_t(pid.value()), SIGTERM) != 0) {
        finish(QString("unable to end process %1: %2").arg(pid.value()).arg(std::strerror(errno)));
        return;
    }
    timeout->start(quitTimeout_);
    // The owner may have gone between the question and the watch.
    const QDBusReply<QString> stillOwner = busInterface->serviceOwner(FileManagerBus::service);
    // A new owner also means the old one went: if :1.42 was signalled and :1.97 now holds the
    // name, waiting for :1.42 would be pointless. If the signal was already handled, the flag
    // makes this call do nothing.
    if (!stillOwner.isValid() || stillOwner.value() != ownerName) gone();
}

}  // namespace tavrin
