// Another program to drag files from, as a file manager does: a small window that, when pressed,
// starts dragging the files named on its command line as file URLs, offering to copy or move them
// (moving by default), and prints what the drop target answered before it quits:
//   tavrin_e2e_drag_source FILE...
// prints "ready" once its window is painted, "dragging" when the drag starts and then
// "drag ended: copy|move|link|none". It runs on until it is ended: the drop target reads the
// dragged data from it after the drag has ended here.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

const char* nameOf(Qt::DropAction action) {
    switch (action) {
    case Qt::CopyAction: return "copy";
    case Qt::MoveAction: return "move";
    case Qt::LinkAction: return "link";
    default: return "none";
    }
}

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> files) : files_(std::move(files)) {
        setWindowTitle(QStringLiteral("Drag Source"));
        resize(160, 120);
        move(1080, 640);  // clear of the windows the application opens at the screen's corner
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (ready_) return;
        ready_ = true;
        say("ready");
    }

    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls(files_);
        drag->setMimeData(data);
        say("dragging");
        const Qt::DropAction answered = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        say(QByteArray("drag ended: ") + nameOf(answered));
    }

private:
    static void say(const QByteArray& line) {
        std::printf("%s\n", line.constData());
        std::fflush(stdout);
    }

    QList<QUrl> files_;
    bool ready_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QList<QUrl> files;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) files << QUrl::fromLocalFile(argument);
    DragSource source(files);
    source.show();
    return QApplication::exec();
}
