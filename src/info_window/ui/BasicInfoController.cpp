#include "info_window/ui/BasicInfoController.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTimer>

#include <utility>

#include "controls/InterfaceFile.h"
#include "controls/Outlets.h"
#include "formatters/Dates.h"
#include "formatters/FileSizeFormatter.h"
#include "info_window/UpdateField.h"
#include "info_window/ui/KnownSizes.h"
#include "info_window/ui/PaneControls.h"
#include "info_window/ui/UpdateDate.h"
#include "platform/Localizable.h"
#include "platform/Log.h"
#include "ui_BasicInfoController.h"

namespace tavrin::info {

using PaneControls::editAs;
using PaneControls::hasEdit;

namespace {

// What the pop-ups' items stand for, besides the dates they carry.
const QString now = QStringLiteral("now");
const QString set = QStringLiteral("set");
const QString adjust = QStringLiteral("adjust");

// Items 1 and 4 of a date pop-up separate its groups of choices.
void makeSeparators(QComboBox* popup) {
    // Removing and inserting at the same index keeps the later items in place, so the positions 2,
    // 3, 5, 6 and 7 used below still hold afterwards.
    for (int index : {1, 4}) {
        popup->removeItem(index);
        popup->insertSeparator(index);
    }
}

void updateDateCombobox(QComboBox* popup, const QDateTime& value, const std::optional<QDateTime>& relatedValue,
                        const QString& named) {
    popup->setItemText(0, Dates::string(value));
    popup->setItemData(0, value);
    popup->setCurrentIndex(0);
    popup->setItemData(2, now);
    // Not looked up in the string table: the title is built as it stands. Without the other
    // date the item offers nothing, so no date of an item shown before stays behind it.
    const QString title = QStringLiteral("Copy from ") + named + QStringLiteral(" Date");
    popup->setItemText(3, relatedValue ? title + QStringLiteral(" (") + Dates::string(*relatedValue) + QStringLiteral(")")
                                       : title);
    popup->setItemData(3, relatedValue ? QVariant(*relatedValue) : QVariant());
    if (auto* items = qobject_cast<QStandardItemModel*>(popup->model())) items->item(3)->setEnabled(relatedValue.has_value());
    popup->setItemData(5, set);
    popup->setItemData(6, adjust);
}

QString tagToken(const FinderTag& tag) {
    // A tag named Work with a colour named Red gives "Work (Red)"; without a colour it gives
    // "Work".
    if (!tag.color()) return tag.name();
    return tag.name() + QStringLiteral(" (") + tag.color()->name() + QStringLiteral(")");
}

}  // namespace

BasicInfoController::BasicInfoController(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::BasicInfoController>()), sizes_(&KnownSizes::shared()) {
    ui_->setupUi(this);
    InterfaceFile::awake(this);
    // The widgets exist only after `setupUi`, so markers, separators and connections come after
    // it.
    for (QLabel* marker : {ui_->nameModifiedMarker, ui_->iconModifiedMarker, ui_->tagsModifiedMarker,
                           ui_->createdModifiedMarker, ui_->modifiedModifiedMarker, ui_->accessedModifiedMarker}) {
        PaneControls::makeMarker(marker);
    }
    for (QComboBox* popup : {ui_->createdField, ui_->modifiedField, ui_->accessedField}) makeSeparators(popup);
    // Linux keeps no creation date a program can set: the pop-up shows the date and offers no change.
    ui_->createdField->setEnabled(false);
    ui_->createdField->setToolTip(tr("The creation date cannot be changed on Linux"));
    connectActions();
}

BasicInfoController::~BasicInfoController() = default;

void BasicInfoController::connectActions() {
    Outlets::checkTag(*ui_->nameField, rawValue(EditableField::name));
    connect(ui_->nameField, &QLineEdit::editingFinished, this, [this] { controlTextDidEndEditing(EditableField::name); });
    const std::pair<QComboBox*, EditableField> datePopups[] = {
        {ui_->createdField, EditableField::created},
        {ui_->modifiedField, EditableField::modified},
        {ui_->accessedField, EditableField::accessed},
    };
    for (const auto& [popup, field] : datePopups) {
        Outlets::checkTag(*popup, rawValue(field));
        connect(popup, &QComboBox::activated, this, [this, field = field, popup = popup] { onDateChanged(field, popup); });
    }
}

void BasicInfoController::update(const InfoWindowState& state, const ShownItem& item) {
    const std::optional<Path> shown = state.displayedPath();
    if (!shown) return;
    shown_ = shown;
    const QString name = shown->name();
    if (window_) window_->setWindowTitle(name);

    // What the user is typing is not overwritten by a redraw that happens meanwhile.
    const QString shownName = editAs<QString>(state, EditableField::name).value_or(name);
    if (!(ui_->nameField->hasFocus() && ui_->nameField->isModified()) && ui_->nameField->text() != shownName) {
        ui_->nameField->setText(shownName);
    }
    // A name that is not UTF-8 shows U+FFFD for its bytes; any text typed from it would lose them.
    const bool exact = shown->hasExactName();
    ui_->nameField->setReadOnly(!exact);
    const QString why = exact ? QString() : tr("Read-only: this name is not valid UTF-8 and cannot be shown exactly");
    ui_->nameField->setToolTip(why);
    ui_->nameField->setAccessibleDescription(why);
    ui_->nameModifiedMarker->setVisible(hasEdit(state, EditableField::name));

    const std::optional<QString> kind = item.finder ? item.finder->kind : std::nullopt;
    ui_->kindLabel->setText(kind.value_or(Localizable::text("Unknown File Type")));
    ui_->locationField->setText(item.volume + item.parentFolder);

    const bool folder = item.type == FileType::directory || item.type == FileType::package;
    ui_->iconButton->setPixmap(PaneControls::icon(item.finder ? item.finder->icon : FileIcon{}, folder).pixmap(64, 64));
    ui_->iconModifiedMarker->setVisible(hasEdit(state, EditableField::icon));

    if (item.basic) {
        updateDates(state, *item.basic);
    } else {
        // No dates could be read (the item is gone): none is shown, and no choice stands for one.
        for (QComboBox* popup : {ui_->createdField, ui_->modifiedField, ui_->accessedField}) {
            popup->setItemText(0, QStringLiteral("--"));
            popup->setItemData(0, QVariant());
            popup->setCurrentIndex(0);
        }
    }
    showTotalSize(*shown);

    QStringList tokens;
    if (item.finder) {
        for (const FinderTag& tag : item.finder->tags) tokens << tagToken(tag);
    }
    ui_->tagTokenField->setTokens(tokens);
}

void BasicInfoController::update(const InfoWindowState& state) {
    const std::optional<Path> shown = state.displayedPath();
    if (!shown) return;
    shown_ = shown;
    showTotalSize(*shown);
}

void BasicInfoController::updateDates(const InfoWindowState& state, const ShownItem::Basic& onDisk) {
    std::optional<QDateTime> created = editAs<QDateTime>(state, EditableField::created);
    if (!created) created = onDisk.created;
    const QDateTime modified = editAs<QDateTime>(state, EditableField::modified).value_or(onDisk.modified);
    const QDateTime accessed = editAs<QDateTime>(state, EditableField::accessed).value_or(onDisk.accessed);

    if (!created) {
        ui_->createdField->setItemText(0, Localizable::text("No Created Date"));
        ui_->createdField->setItemData(0, QVariant());
        ui_->createdField->setCurrentIndex(0);
    } else {
        updateDateCombobox(ui_->createdField, *created, modified, QStringLiteral("Modified"));
    }
    updateDateCombobox(ui_->modifiedField, modified, created, QStringLiteral("Creation"));
    // No "No Access Date": Linux keeps an access date on every item and cannot remove it.
    updateDateCombobox(ui_->accessedField, accessed, modified, QStringLiteral("Modified"));

    ui_->createdModifiedMarker->setVisible(hasEdit(state, EditableField::created));
    ui_->modifiedModifiedMarker->setVisible(hasEdit(state, EditableField::modified));
    ui_->accessedModifiedMarker->setVisible(hasEdit(state, EditableField::accessed));
}

// A measure walks the folder on every processor: started while the window draws itself for the
// first time, it would hold up that drawing (a window of 100,000 files took 23 ms instead of 6).
// So a pane on screen that has not been drawn yet starts it once it has been, or 100 ms on.
void BasicInfoController::showTotalSize(const Path& item) {
    if (!drawn_ && isVisible() && !sizes_->cache().value(item)) {
        ui_->totalSizeField->setText(Localizable::text("Calculating..."));
        const bool waiting = sizeAfterDrawing_.has_value();
        sizeAfterDrawing_ = item;
        if (!waiting) QTimer::singleShot(100, this, [this] { measureAfterDrawing(); });
        return;
    }
    measureTotalSize(item);
}

bool BasicInfoController::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && !drawn_) {
        drawn_ = true;
        QTimer::singleShot(0, this, [this] { measureAfterDrawing(); });
    }
    return handled;
}

void BasicInfoController::measureAfterDrawing() {
    drawn_ = true;
    if (const std::optional<Path> item = std::exchange(sizeAfterDrawing_, std::nullopt); item && shown_ == item) {
        measureTotalSize(*item);
    }
}

void BasicInfoController::measureTotalSize(const Path& item) {
    const FileSizeFormatter formatter;
    QPointer<QLabel> field = ui_->totalSizeField;
    const auto known = sizes_->size(item, this, [this, item, field, formatter](const FileSize& size) {
        // Kept by KnownSizes either way; drawn only while this pane still shows the item.
        if (field && shown_ == item) field->setText(formatter.string(size));
    });
    ui_->totalSizeField->setText(known ? formatter.string(*known) : Localizable::text("Calculating..."));
}

void BasicInfoController::onDateChanged(EditableField field, QComboBox* popup) {
    const int index = popup->currentIndex();
    if (index == 0) {
        LOG_DEBUG("skipping selection of current value");
        return;
    }
    if (store_ == nullptr) return;
    const QVariant chosen = popup->itemData(index);
    if (chosen.metaType() == QMetaType::fromType<QDateTime>()) {
        store_->perform(UpdateField(field, FieldValue(chosen.toDateTime())));
        return;
    }
    const QString choice = chosen.toString();
    if (choice == now) {
        store_->perform(UpdateField(field, FieldValue(QDateTime::currentDateTimeUtc())));
    } else if (choice == set || choice == adjust) {
        store_->perform(UpdateDate(field, choice == adjust, window_, globalStore_));
    }
}

void BasicInfoController::controlTextDidEndEditing(EditableField field) {
    // Leaving the field is no edit: only a name the user changed is written.
    if (store_ == nullptr || ui_->nameField->isReadOnly() || !ui_->nameField->isModified()) return;
    ui_->nameField->setModified(false);
    store_->perform(UpdateField(field, FieldValue(ui_->nameField->text())));
}

}  // namespace tavrin::info
