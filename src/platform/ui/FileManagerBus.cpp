/*
 * Makes asynchronous method calls to the file manager on the session bus. Both public functions go
 * through call, which moves to the main thread, sends the URI list and hands the outcome to the
 * reply callback. A pending-call watcher carries the callback until the answer or error arrives,
 * then disposes of itself.
 */
#include "platform/ui/FileManagerBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "utilities/Dispatch.h"

namespace tavrin {

namespace FileManagerBus {

namespace {

void call(const char* method, const QList<QUrl>& items, Reply done) {
    // The URIs are built in the caller's thread, before the hop. Only the method pointer is kept,
    // so it must outlive the call, as the string literals passed below do.
    Dispatch::onMain([method, uriList = uris(items), done = std::move(done)] {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            done(QStringLiteral("no session bus: ") + bus.lastError().message());
            return;
        }
        QDBusMessage message = QDBusMessage::createMethodCall(QLatin1String(service), QLatin1String(objectPath),
                                                              QLatin1String(interface), QLatin1String(method));
        message << uriList << QString();  // no start-up notification id
        // Parented to the application, so a watcher still waiting at exit is destroyed with it.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), QCoreApplication::instance());
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [done](QDBusPendingCallWatcher* finished) {
            const QDBusPendingReply<> reply = *finished;
            if (reply.isError()) done(reply.error().name() + QStringLiteral(": ") + reply.error().message());
            else done(std::nullopt);
            // Deferred because the watcher is still emitting this signal.
            finished->deleteLater();
        });
    });
}

}  // namespace

void showItems(const QList<QUrl>& items, Reply done) { call("ShowItems", items, std::move(done)); }

void showItemProperties(const QList<QUrl>& items, Reply done) { call("ShowItemProperties", items, std::move(done)); }

QStringList uris(const QList<QUrl>& items) {
    QStringList result;
    // Full encoding keeps the text a valid URI: a space in "a b.txt" travels as %20.
    for (const QUrl& item : items) result << item.toString(QUrl::FullyEncoded);
    return result;
}

}  // namespace FileManagerBus

}  // namespace tavrin
