#include "main_menu/MenuWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>

#include <algorithm>

#include "files/LocalFileUrl.h"
#include "main_menu/MainMenu.h"
#include "platform/AppIdentity.h"
#include "platform/Localizable.h"
#include "platform/Log.h"

namespace tavrin {

namespace {

// Large enough to find on the screen and to drop on.
constexpr int findableWidth = 360;
constexpr int findableHeight = 120;

// The window's body: the one line that says what it takes, and the target of the drops.
class DropArea : public QLabel {
public:
    DropArea(MenuWindow* window) : QLabel(Localizable::text("Drop files here to open them in Tavrin."), window), window_(window) {
        setObjectName("dropHint");
        setAlignment(Qt::AlignCenter);
        setMargin(16);
        setAccessibleName(text());
        setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (!event->mimeData()->hasUrls()) return;
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }

    void dragMoveEvent(QDragMoveEvent* event) override {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }

    // Only files of this machine: another address's path would be taken for a local file's.
    void dropEvent(QDropEvent* event) override {
        std::vector<std::string> paths;
        for (const QUrl& url : event->mimeData()->urls()) {
            if (const std::optional<std::string> local = LocalFileUrl::posixPath(url)) {
                paths.push_back(*local);
            } else {
                LOG_WARNING(QStringLiteral("skipping a dropped address that is not a local file. url=") + url.toString());
            }
        }
        if (paths.empty()) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        // After the drop is answered: the source waits for the answer, not for the windows.
        QMetaObject::invokeMethod(
            window_,
            [window = window_, paths = std::move(paths)] {
                if (window->filesDropped) window->filesDropped(paths);
            },
            Qt::QueuedConnection);
    }

private:
    MenuWindow* window_;
};

}  // namespace

MenuWindow::MenuWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MenuWindow");
    setWindowTitle(AppIdentity::name);
    setMenuBar(MainMenu::create(this));
    auto* area = new DropArea(this);
    setCentralWidget(area);
    setMinimumSize(findableWidth, findableHeight);
    resize(std::max(findableWidth, menuBar()->sizeHint().width() + 48),
           std::max(findableHeight, menuBar()->sizeHint().height() + area->sizeHint().height()));
}

void MenuWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Needed because main turns off quitting when the last window closes.
    QCoreApplication::quit();
}

}  // namespace tavrin
