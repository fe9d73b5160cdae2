/*
 * Sends properties and reveal requests to the file manager over the session bus, and opens items
 * through the injected opener or a named program. Only reveal has a fallback: on a bus error it
 * opens the enclosing folders. Work that runs later captures copies of the opener and arguments
 * rather than this object, so it does not depend on the workspace's lifetime.
 */
#include "platform/ui/DesktopWorkspace.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#include "utilities/Dispatch.h"
#include "platform/Log.h"
#include "platform/ui/FileManagerBus.h"

namespace tavrin {

DesktopWorkspace::DesktopWorkspace(UrlOpener opener)
    : opener_(opener ? std::move(opener) : UrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); })) {}

void DesktopWorkspace::showItemProperties(const QUrl& item, Completion done) {
    FileManagerBus::showItemProperties({item}, std::move(done));
}

void DesktopWorkspace::reveal(const QList<QUrl>& items, Completion done) {
    // Nothing to show counts as success, without a bus call.
    if (items.isEmpty()) {
        done(std::nullopt);
        return;
    }
    FileManagerBus::showItems(items, [items, opener = opener_, done](const std::optional<QString>& error) {
        if (!error) {
            done(std::nullopt);
            return;
        }
        LOG_WARNING("no file manager revealed the items, opening their folders. error=" + *error);
        QList<QUrl> folders;
        for (const QUrl& item : items) {
            const QUrl folder = item.adjusted(QUrl::StripTrailingSlash).adjusted(QUrl::RemoveFilename);
            if (!folders.contains(folder)) folders << folder;
        }
        bool opened = true;
        // &= does not short-circuit, so the remaining folders are still opened after one fails.
        for (const QUrl& folder : folders) opened &= opener(folder);
        done(opened ? std::nullopt : error);
    });
}

void DesktopWorkspace::open(const QUrl& item, const std::optional<QString>& application) {
    Dispatch::onMain([item, application, opener = opener_] {
        if (!application) {
            opener(item);
            return;
        }
        // Empty when no such executable is found, which ends in the same log line as a failed
        // start.
        const QString program = QStandardPaths::findExecutable(*application);
        if (program.isEmpty() || !QProcess::startDetached(program, {item.toLocalFile()})) {
            LOG_ERROR("failed to open item with application. item=" + item.toString() + " application=" + *application);
        }
    });
}

}  // namespace tavrin
