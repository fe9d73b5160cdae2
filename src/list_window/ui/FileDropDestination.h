#pragma once

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QMimeData;

namespace tavrin::list {

class FileDropDelegate;

// The part of a list window that takes items dragged onto it from file managers and other
// programs: the list and what lies around it (the list itself takes no drops, so they reach this).
// It reads the URLs of a drop (a URL list, else plain text holding one URL per line), keeps the
// local files among them and hands those to its delegate once the drop has been answered. A drop
// is always taken as a copy, so the source never deletes what it dragged here.
//
// The delegate is not owned: a drop target that held its window's controller would keep a closed
// window alive. A delegate gone by the time of the hand-off receives nothing.
class FileDropDestination : public QWidget {
    Q_OBJECT
public:
    explicit FileDropDestination(QWidget* parent = nullptr);

    // `delegate` must implement FileDropDelegate.
    void setDelegate(QObject* delegate);

    // The local file URLs that a drop of `data` adds, in order; empty when it adds nothing.
    static QList<QUrl> droppedFiles(const QMimeData& data);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPointer<QObject> delegate_;
};

}  // namespace tavrin::list
