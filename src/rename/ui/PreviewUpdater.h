#pragma once

#include <QAbstractTableModel>
#include <QFileIconProvider>
#include <QIcon>
#include <QPointer>
#include <QTableView>

#include <optional>
#include <vector>

#include "rename/RenameDialogState.h"
#include "store/StoreSubscriber.h"

namespace tavrin::rename {

// The live preview: every item's name, icon and new name under the current rule, as the preview
// table's model. Rebuilt in full on every state.
class PreviewUpdater : public QAbstractTableModel, public StoreSubscriber<RenameDialogState> {
    Q_OBJECT

public:
    struct Row {
        QString name;
        QIcon icon;
        std::optional<QString> newName;
    };

    enum Column { original, action, updated, columnCount_ };

    explicit PreviewUpdater(QTableView* table);

    void update(const RenameDialogState& state) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QPointer<QTableView> table_;
    std::vector<Row> rows_;
    QFileIconProvider icons_;
};

}  // namespace tavrin::rename
