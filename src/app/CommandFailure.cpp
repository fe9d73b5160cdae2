/*
 * Turns a list of failed items into one warning alert and queues it on the application object. The
 * request is built in the caller's thread, one line per item, and the queued call carries its own
 * copy.
 */
#include "app/CommandFailure.h"

#include <QCoreApplication>
#include <QStringList>

#include "platform/Localizable.h"
#include "platform/Log.h"

namespace tavrin {

namespace CommandFailure {
namespace {

// A reason may be a long list of its own (an emptying's failures): the alert stays readable.
constexpr qsizetype longestLine = 400;

QString line(const Item& failure) {
    // Both values go into one arg call, so a file name containing %2 is not taken for a
    // placeholder.
    QString text =
        failure.name.isEmpty() ? failure.reason : QStringLiteral("\"%1\": %2").arg(failure.name, failure.reason);
    // Keeps 399 characters and adds the ellipsis, 400 in all.
    if (text.size() > longestLine) text = text.left(longestLine - 1) + QChar(0x2026);
    return text;
}

}  // namespace

AlertRequest alert(const QString& message, const std::vector<Item>& failures) {
    QStringList lines;
    for (size_t i = 0; i < failures.size() && i < shownItems; ++i) lines << line(failures[i]);
    // With 13 failures, ten are listed and this line counts 3.
    if (failures.size() > shownItems) {
        lines << Localizable::text("…and %1 more.").arg(failures.size() - shownItems);
    }
    return AlertRequest{AlertRequest::Style::warning, QStringLiteral("TavrinIcon"), message, lines.join('\n'), {}};
}

void show(const QString& message, const std::vector<Item>& failures) {
    const AlertRequest request = alert(message, failures);
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        LOG_WARNING("no application to show the failure in. message=" + message);
        return;
    }
    QMetaObject::invokeMethod(
        application, [request] { Alerts::shared()->run(request); }, Qt::QueuedConnection);
}

}  // namespace CommandFailure

}  // namespace tavrin
