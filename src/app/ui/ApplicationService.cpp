/*
 * Lets one process own the application's name on the session bus and others pass their files to
 * it. claim registers the object and then the name; handOver is the sending side, making a
 * blocking call to the Open method. On the receiving side the adaptor forwards calls to the
 * service, which queues the handlers so that the bus call returns before they run.
 */
#include "app/ui/ApplicationService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include "app/HandedKeys.h"
#include "app/OpenFilesRequest.h"
#include "files/Path.h"
#include "platform/Log.h"

namespace tavrin {

namespace {

// Long enough for a busy process to answer; the call is answered before any window opens.
constexpr int handOverTimeoutMs = 10000;

}  // namespace

std::unique_ptr<ApplicationService> ApplicationService::claim(Handlers handlers) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr) return nullptr;
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<ApplicationService> service(new ApplicationService(std::move(handlers)));
    // The object is there before the name, so that no call to the name finds it missing.
    if (!bus.registerObject(QString::fromLatin1(objectPath), service.get(), QDBusConnection::ExportAdaptors)) {
        LOG_WARNING("the application's object could not be put on the session bus");
        return nullptr;
    }
    // Without queueing, a process that finds the name taken learns so at once and does not inherit
    // it later. Of two processes claiming together, one gets the service and the other null.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        QString::fromLatin1(serviceName), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        bus.unregisterObject(QString::fromLatin1(objectPath));
        return nullptr;
    }
    return service;
}

bool ApplicationService::handOver(const std::vector<std::string>& paths, const DropKeys& held) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QStringList uris;
    // The encoded URL is plain ASCII, with a space sent as %20, so the Latin-1 conversion loses
    // nothing.
    for (const std::string& path : paths) uris << QString::fromLatin1(Path::fileUrlForItem(path).toEncoded());
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(serviceName), QString::fromLatin1(objectPath),
                                                       QString::fromLatin1(interfaceName), QStringLiteral("Open"));
    call << uris << HandedKeys::platformData(held);
    call.setAutoStartService(false);  // only to a process that runs; none is started for this
    // Blocks the calling thread until the reply, an error or the timeout. Only a proper reply
    // counts as taken; the other outcomes return false.
    const QDBusMessage reply = bus.call(call, QDBus::Block, handOverTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        LOG_WARNING("the running application did not take the files: " + reply.errorMessage());
        return false;
    }
    LOG_INFO("handed the files to the running application. uris=" + uris.join(QStringLiteral(", ")));
    return true;
}

ApplicationService::ApplicationService(Handlers handlers) : handlers_(std::move(handlers)) {
    // The service is the adaptor's QObject parent and deletes it. It must exist before claim
    // registers the object, because only adaptors are exported.
    new ApplicationAdaptor(this);
}

ApplicationService::~ApplicationService() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The name goes before the object, the reverse of claim, so that the name does not point at a
    // missing object.
    bus.unregisterService(QString::fromLatin1(serviceName));
    bus.unregisterObject(QString::fromLatin1(objectPath));
}

void ApplicationService::activate() {
    LOG_DEBUG("activated through the session bus");
    // With the service as context, a call still queued when the service is destroyed is dropped
    // and cannot reach dead handlers.
    QMetaObject::invokeMethod(
        this, [this] { if (handlers_.activate) handlers_.activate(); }, Qt::QueuedConnection);
}

void ApplicationService::open(const QStringList& uris, const QVariantMap& platformData) {
    std::vector<std::string> arguments;
    arguments.reserve(size_t(uris.size()));
    for (const QString& uri : uris) arguments.push_back(uri.toStdString());
    // The same reading as the command line's: file URLs of this machine, nothing with a NUL.
    std::vector<std::string> paths = OpenFilesRequest::pathsFromArguments(arguments);
    std::optional<DropKeys> held = HandedKeys::fromPlatformData(platformData);
    LOG_INFO(QStringLiteral("files handed over through the session bus. count=%1").arg(paths.size()));
    // Answered first: the sender waits for the reply, not for the windows.
    QMetaObject::invokeMethod(
        this,
        [this, paths = std::move(paths), held = std::move(held)] {
            // A request with no usable path still gets its reply, but the handler is not called.
            if (handlers_.open && !paths.empty()) handlers_.open(paths, held);
        },
        Qt::QueuedConnection);
}

ApplicationAdaptor::ApplicationAdaptor(ApplicationService* service) : QDBusAbstractAdaptor(service), service_(service) {}

void ApplicationAdaptor::Activate(const QVariantMap&) { service_->activate(); }

void ApplicationAdaptor::Open(const QStringList& uris, const QVariantMap& platform_data) {
    service_->open(uris, platform_data);
}

void ApplicationAdaptor::ActivateAction(const QString& action_name, const QVariantList&, const QVariantMap&) {
    // The call returns normally, so the sender gets an ordinary reply and only the log shows that
    // nothing was done.
    LOG_WARNING("no such action: " + action_name);
}

}  // namespace tavrin
