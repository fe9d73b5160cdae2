/*
 * Fills the details pane from the outline's selection each time the list's state changes. update()
 * picks the page, and showSingleSelection() writes what the row already knows before startReads()
 * fetches the slower values. The reads never touch the updater itself: they share the Shown record
 * with it and compare generations on the main queue before writing. Raising the generation
 * therefore cancels the output of an earlier read, though the read itself runs to its end.
 */
#include "list_window/ui/ListDetailsUpdater.h"

#include <QIcon>
#include <QItemSelectionModel>

#include <optional>

#include "files/AppleAttributeView.h"
#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "files/Files.h"
#include "formatters/Dates.h"
#include "formatters/NumberText.h"
#include "list_window/ui/ListWindowDataSource.h"
#include "utilities/Dispatch.h"
#include "utilities/ui/OutlineSelection.h"

namespace tavrin::list {

namespace {

constexpr int detailsIconSize = 64;

// An unset date gives an empty text; "Unknown" is kept for an item whose dates could not be read
// at all.
QString dateText(const std::optional<QDateTime>& date) { return date ? Dates::string(*date) : QString(); }

}  // namespace

// Held by the updater through a shared_ptr and by the reads through a weak one, so a read does not
// prolong its life.
struct ListDetailsUpdater::Shown {
    PathListItem::Row row;
    int64_t version = -1;
    uint64_t generation = 0;
    Controls controls;
};

ListDetailsUpdater::ListDetailsUpdater(QTreeView* outline, ListWindowDataSource* dataSource, Controls controls)
    : outline_(outline), dataSource_(dataSource), controls_(controls), shown_(std::make_shared<Shown>()) {
    // The reads get at the labels through this copy, since they may outlast the updater and its
    // own controls_.
    shown_->controls = controls;
}

// A read still under way finds the pane gone and writes nothing.
ListDetailsUpdater::~ListDetailsUpdater() { ++shown_->generation; }

void ListDetailsUpdater::update(const ListWindowState& state) {
    if (!outline_ || !dataSource_) return;
    if (state.rows->empty()) {
        controls_.pages->setCurrentIndex(0);
        // Forgetting the row makes the next single selection read afresh, even when it is the same
        // row.
        shown_->row.reset();
        return;
    }
    const QList<QModelIndex> selected = OutlineSelection::selectedRows(*outline_);
    if (selected.size() == 1) {
        controls_.pages->setCurrentIndex(1);
        if (const PathListItem::Row row = dataSource_->rowAt(selected.front())) {
            showSingleSelection(selected.front(), row, state.loadedDataVersion);
        }
        return;
    }
    controls_.pages->setCurrentIndex(2);
    controls_.selectedCount->setText(QStringLiteral("Items selected: ") + QString::number(selected.size()));
    // An outline with rows but no selection also ends here: it shows "Items selected: 0" with the
    // info button off.
    controls_.info->setEnabled(!selected.isEmpty());
    shown_->row.reset();
}

void ListDetailsUpdater::showSingleSelection(const QModelIndex& index, const PathListItem::Row& row,
                                             int64_t loadedDataVersion) {
    if (row == shown_->row && loadedDataVersion == shown_->version) return;
    shown_->row = row;
    shown_->version = loadedDataVersion;
    // Must rise before startReads() copies it. If row A is shown as generation 1 and row B as 2,
    // A's late result compares 1 with 2 and is dropped.
    ++shown_->generation;

    const QIcon icon = dataSource_->data(index.siblingAtColumn(ListWindowDataSource::iconColumn), Qt::DecorationRole)
                           .value<QIcon>();
    controls_.icon->setPixmap(icon.pixmap(detailsIconSize, detailsIconSize));
    controls_.name->setText(row->name());
    // Emptied at once, so that the former row's values do not stand under the new name while the
    // reads run.
    controls_.kind->clear();
    controls_.created->clear();
    controls_.modified->clear();
    controls_.contents->clear();
    controls_.size->setText(row->isExpandable() ? QStringLiteral("Calculating size...")
                                                : NumberText::decimal(row->byteCount()));
    startReads(row);
}

// The pane's controls are reached through the outline's guard: the reads may end after the window.
void ListDetailsUpdater::startReads(const PathListItem::Row& row) {
    const std::weak_ptr<Shown> weak = shown_;
    const QPointer<QTreeView> outline = outline_;
    const uint64_t generation = shown_->generation;
    // Call it only on the main queue, where the generation changes: it is a plain integer without
    // a lock. It gives null when the updater, the outline or the generation has gone.
    const auto stillShown = [weak, outline, generation]() -> std::shared_ptr<Shown> {
        auto shown = weak.lock();
        return shown && outline && shown->generation == generation ? shown : nullptr;
    };
    // The background work takes a copy of the path and the folder flag, and leaves the row to the
    // main queue.
    Dispatch::inBackground([stillShown, item = row->source(), isFolder = row->isExpandable()] {
        const auto finder = item.fileSystem()->finderAttributes(item);
        const std::optional<QString> kind = finder ? finder->kind() : std::nullopt;
        const std::optional<FileDates> dates = Files::dates(item);
        // Posted before the folder is counted, so the kind and dates need not wait for a long walk
        // through its contents.
        Dispatch::onMain([stillShown, kind, dates] {
            const auto shown = stillShown();
            if (!shown) return;
            shown->controls.kind->setText(kind.value_or(QStringLiteral("Unknown File Type")));
            shown->controls.created->setText(dates ? dateText(dates->creation) : QStringLiteral("Unknown"));
            shown->controls.modified->setText(dates ? dateText(dates->lastModified) : QStringLiteral("Unknown"));
        });
        if (!isFolder) return;

        const auto basic = item.fileSystem()->basicAttributes(item);
        const int64_t size = basic ? basic->totalSize().actual : -1;
        const std::optional<ContentCounts> counts = Files::countContents(item, true);
        Dispatch::onMain([stillShown, size, counts] {
            const auto shown = stillShown();
            if (!shown) return;
            shown->controls.size->setText(NumberText::decimal(size));
            if (!counts) return;
            shown->controls.contents->setText(
                QStringLiteral("for ") + NumberText::decimal(counts->files + counts->folders) + QStringLiteral(" items (") +
                NumberText::decimal(counts->files) + QStringLiteral(" files and ") + NumberText::decimal(counts->folders) +
                QStringLiteral(" folders)"));
        });
    });
}

}  // namespace tavrin::list
