#pragma once

#include <QObject>
#include <QPointer>
#include <QTreeView>

namespace tavrin::list {

class ListWindowDataSource;

// Expanding a folder with all it holds ("*"). The outline's own expand-all would walk every row
// below at once, on the main thread; here the folder opens, its rows arrive in batches off the
// main thread, and each folder row among them opens in turn as it arrives. A link to a folder is
// left closed (it opens only when its own row is expanded), and a folder already open above a row
// is not offered there (the data source's rule), so no loop of links is followed. Collapsing a
// folder stops what goes on inside it.
class OutlineExpansion : public QObject {
public:
    OutlineExpansion(QTreeView* outline, ListWindowDataSource* rows);

    void expandAll(const QModelIndex& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rowsArrived(const QModelIndex& parent, int first, int last);
    bool opensWithItsFolder(const QModelIndex& row) const;

    QPointer<QTreeView> outline_;
    ListWindowDataSource* rows_;
};

}  // namespace tavrin::list
