#pragma once

#include <QAbstractTableModel>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QTableView>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "rename/RenameDialogState.h"
#include "store/StoreSubscriber.h"

namespace tavrin::rename {

// The live preview: the name, icon and new name under the current rule of every item the rule
// applies to (the items the dialog counts and hands on), as the preview table's model. An item's
// icon comes from its kind and the type its name gives, when its row is drawn: nothing is read
// from the disk here. A rule typed by the user may take long on each name (a regular expression runs
// up to its time limit), so the new names are worked out on the background queue, never in
// `update`: each state starts a build, a newer state makes every older build stop and its result
// be dropped, and the rows show the new names of the latest build once it is done.
class PreviewUpdater : public QAbstractTableModel, public StoreSubscriber<RenameDialogState> {
    Q_OBJECT

public:
    struct Row {
        QString name;
        bool folder;
        std::optional<QString> newName;
    };

    enum Column {
        original,
        action,
        updated,
        columnCount_
    };

    explicit PreviewUpdater(QTableView* table);
    // Stops the build under way: nothing is left to show its names.
    ~PreviewUpdater() override;

    void update(const RenameDialogState& state) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void showRows(const RenameDialogState& state);
    void showNewNames(uint64_t build, std::vector<std::optional<QString>> newNames);
    QIcon iconFor(const Row& row) const;

    QPointer<QTableView> table_;
    // What the rows were made from: a new list, new kinds or other kinds chosen make new rows.
    DialogItems shownItems_;
    bool shownFiles_ = false;
    bool shownFolders_ = false;
    std::vector<Row> rows_;
    QFileIconProvider icons_;
    mutable QHash<QString, QIcon> iconsByType_;
    // The number of the latest build; a build whose number is no longer this one stops.
    std::shared_ptr<std::atomic<uint64_t>> latestBuild_ = std::make_shared<std::atomic<uint64_t>>(0);
};

}  // namespace tavrin::rename
