#include "list_window/ui/FileDropDestination.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "files/LocalFileUrl.h"
#include "files/Path.h"
#include "list_window/ui/FileDropDelegate.h"
#include "platform/Log.h"

namespace tavrin::list {

namespace {

const QString uriList = QStringLiteral("text/uri-list");
const QString plainText = QStringLiteral("text/plain");

QString urlTexts(const QList<QUrl>& urls) {
    QStringList texts;
    for (const QUrl& url : urls) texts << url.toString();
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The URLs that a drag offers, read as the first type of the two that it carries.
QList<QUrl> offeredUrls(const QMimeData& data) {
    QString type;
    if (data.hasFormat(uriList)) type = uriList;
    else if (data.hasFormat(plainText)) type = plainText;
    if (type.isEmpty()) {
        LOG_WARNING("no supported pasteboard type available.");
        return {};
    }
    LOG_DEBUG(QStringLiteral("pasteboard available type => ") + type);
    QList<QUrl> urls;
    if (type == uriList) {
        urls = data.urls();
    } else {
        for (const QString& line : data.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QUrl url(line.trimmed(), QUrl::StrictMode);
            if (url.isValid() && !url.scheme().isEmpty()) urls.append(url);
        }
    }
    if (urls.isEmpty()) {
        LOG_WARNING("no results for available type");
        return {};
    }
    LOG_DEBUG(QStringLiteral("found results. ") + urlTexts(urls));
    return urls;
}

}  // namespace

FileDropDestination::FileDropDestination(QWidget* parent) : QWidget(parent) {
    LOG_DEBUG("registering for modern pasteboard types...");
    setAcceptDrops(true);
}

void FileDropDestination::setDelegate(QObject* delegate) { delegate_ = delegate; }

// Only files on this machine: the path of any other address (a web page's) would be taken for a
// local file of the same name, and a path cut short by a NUL for another file.
QList<QUrl> FileDropDestination::droppedFiles(const QMimeData& data) {
    QList<QUrl> files;
    for (const QUrl& url : offeredUrls(data)) {
        if (const std::optional<std::string> local = LocalFileUrl::posixPath(url)) {
            files.append(Path::fileUrl(*local));
        } else {
            LOG_WARNING(QStringLiteral("skipping a dropped address that is not a local file. url=") + url.toString());
        }
    }
    return files;
}

void FileDropDestination::dragEnterEvent(QDragEnterEvent* event) {
    LOG_DEBUG("dragging entered view.");
    if (!event->mimeData()->hasFormat(uriList) && !event->mimeData()->hasFormat(plainText)) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void FileDropDestination::dragMoveEvent(QDragMoveEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// The hand-off waits until the drop has been answered, and then goes through the main thread:
// only there can it be told whether the delegate still exists.
void FileDropDestination::dropEvent(QDropEvent* event) {
    LOG_DEBUG("drag operation triggered.");
    const QList<QUrl> files = droppedFiles(*event->mimeData());
    if (files.isEmpty()) {
        LOG_DEBUG("no files dropped");
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QMetaObject::invokeMethod(
        this, [this, files] {
            if (auto* delegate = qobject_cast<FileDropDelegate*>(delegate_.data())) delegate->dropped(files);
        },
        Qt::QueuedConnection);
}

}  // namespace tavrin::list
