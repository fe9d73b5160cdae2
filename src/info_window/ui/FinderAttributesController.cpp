/*
 * Draws one item's Finder details into the form and turns the user's clicks into commands on the
 * window's store. Drawing enters through update, which fills the comment first, then picks
 * showPlainFile or showNoCodes for the codes and copy buttons, and last sets the marks and flags
 * if Finder details are there. Clicks go the other way, through the handlers wired in
 * connectActions, and do nothing until setStore has given a store. Drawing can also write:
 * showPlainFile may start a background copy of an attached comment.
 */
#include "info_window/ui/FinderAttributesController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "controls/InterfaceFile.h"
#include "controls/Outlets.h"
#include "files/Files.h"
#include "formatters/FileSizeFormatter.h"
#include "info_window/UpdateField.h"
#include "info_window/ui/CloneCodes.h"
#include "info_window/ui/PaneControls.h"
#include "platform/Localizable.h"
#include "platform/Log.h"
#include "ui_FinderAttributesController.h"
#include "utilities/Dispatch.h"

namespace tavrin::info {

using PaneControls::editAs;
using PaneControls::hasEdit;
using PaneControls::showFlag;

namespace {

const QString noCode = QStringLiteral("----");

// A function rather than a constant, so the text is looked up when a pane is drawn and not during
// static initialisation.
QString noVersion() { return Localizable::text("<no version information available>"); }

}  // namespace

FinderAttributesController::FinderAttributesController(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::FinderAttributesController>()) {
    ui_->setupUi(this);
    InterfaceFile::awake(this);
    for (QLabel* marker : {ui_->commentsMarker, ui_->typeCodeChangedMarker, ui_->creatorCodeChangedMarker,
                           ui_->stationaryMarker, ui_->nameLockedMarker, ui_->lockedMarker}) {
        PaneControls::makeMarker(marker);
    }
    const QString cannotStore = tr("Linux cannot keep this flag");
    for (QCheckBox* box : {ui_->stationaryCheckbox, ui_->nameLockedCheckbox, ui_->lockedCheckbox}) {
        box->setEnabled(false);
        box->setToolTip(cannotStore);
    }
    ui_->creatorCodeField->setEnabled(false);
    // The line edit inside an editable combo box is a widget of its own, so the accessible name is
    // copied to it. The form must keep this box editable: otherwise lineEdit() returns null.
    ui_->creatorCodeField->lineEdit()->setAccessibleName(ui_->creatorCodeField->accessibleName());
    ui_->typeCodeField->setEnabled(false);
    connectActions();
}

FinderAttributesController::~FinderAttributesController() = default;

void FinderAttributesController::connectActions() {
    const std::pair<QCheckBox*, EditableField> flags[] = {
        {ui_->nameLockedCheckbox, EditableField::nameLocked},
        {ui_->lockedCheckbox, EditableField::fileLocked},
        {ui_->stationaryCheckbox, EditableField::stationary},
    };
    for (const auto& [box, field] : flags) {
        Outlets::checkTag(*box, rawValue(field));
        // setChecked does not emit clicked, so a box set from code is not sent back as an edit.
        // The init-capture copies field, as a structured binding cannot be captured directly
        // before C++20.
        connect(box, &QCheckBox::clicked, this, [this, field = field](bool on) { onFlagToggled(field, on); });
    }
    connect(ui_->copyFileTypeButton, &QPushButton::clicked, this, &FinderAttributesController::copyFileType);
    connect(ui_->copyCreatorButton, &QPushButton::clicked, this, &FinderAttributesController::copyCreator);
    connect(ui_->copyCreatorAndFileTypeButton, &QPushButton::clicked, this,
            &FinderAttributesController::copyCreatorAndFileType);
}

void FinderAttributesController::update(const InfoWindowState& state, const ShownItem& item) {
    if (!state.displayedPath()) return;
    ui_->backupDatePopup->setItemText(0, Localizable::text("No Backup Date"));
    // Set before the finder check, so an item without Finder details still shows its own comment,
    // or an empty field, instead of the previous item's.
    ui_->commentsField->setPlainText(item.comment.value_or(QString()));
    if (!item.finder) {
        showNoCodes();
        return;
    }
    const ShownItem::Finder& finder = *item.finder;
    const bool plainFile = item.type == FileType::regularFile;
    for (QWidget* part : std::initializer_list<QWidget*>{ui_->dataForkSizeLabel, ui_->dataForkSizeField,
                                                         ui_->resourceForkSizeLabel, ui_->resourceForkSizeField,
                                                         ui_->versionLabel, ui_->versionField}) {
        part->setVisible(plainFile);
    }
    if (plainFile) showPlainFile(state, item, finder);
    else showNoCodes();

    ui_->aliasCheckbox->setChecked(finder.isAlias);
    ui_->packageCheckbox->setChecked(finder.isPackage);
    showFlag(state, EditableField::nameLocked, finder.isNameLocked, ui_->nameLockedCheckbox, ui_->nameLockedMarker);
    showFlag(state, EditableField::fileLocked, finder.isLocked, ui_->lockedCheckbox, ui_->lockedMarker);
    showFlag(state, EditableField::stationary, finder.isStationary, ui_->stationaryCheckbox, ui_->stationaryMarker);
}

// The code fields show the codes on disk; a code copied from another item is pending until applied,
// which its marker says.
void FinderAttributesController::showPlainFile(const InfoWindowState& state, const ShownItem& item,
                                               const ShownItem::Finder& finder) {
    ui_->creatorCodeField->clear();
    // setEditText changes the text without adding an entry, so the list stays empty. The type
    // field gets an entry instead, which becomes current because clear has just emptied the box.
    ui_->creatorCodeField->setEditText(finder.creatorCode.value_or(noCode));
    ui_->creatorCodeChangedMarker->setVisible(hasEdit(state, EditableField::creatorCode));
    ui_->typeCodeField->clear();
    ui_->typeCodeField->addItem(finder.typeCode.value_or(noCode));
    ui_->typeCodeChangedMarker->setVisible(hasEdit(state, EditableField::typeCode));
    for (QPushButton* button : {ui_->copyFileTypeButton, ui_->copyCreatorButton, ui_->copyCreatorAndFileTypeButton}) {
        button->setEnabled(true);
    }

    const FileSizeFormatter formatter;
    ui_->dataForkSizeField->setText(formatter.string(finder.dataSize));
    if (finder.hasResourceFork) {
        ui_->versionField->setText(finder.version.value_or(noVersion()));
        // The size can be missing though the fork is there; it is then shown as zero.
        ui_->resourceForkSizeField->setText(formatter.string(finder.resourceSize.value_or(FileSize{0, 0})));
        migrateAttachedComment(item, finder);
    } else {
        ui_->versionField->setText(noVersion());
        ui_->resourceForkSizeField->setText(Localizable::text("No resource fork"));
    }
}

// Nothing of another item stays in the code fields.
void FinderAttributesController::showNoCodes() {
    ui_->creatorCodeField->clear();
    ui_->creatorCodeField->setEditText(noCode);
    ui_->typeCodeField->clear();
    ui_->typeCodeField->addItem(noCode);
    ui_->creatorCodeChangedMarker->hide();
    ui_->typeCodeChangedMarker->hide();
    for (QPushButton* button : {ui_->copyFileTypeButton, ui_->copyCreatorButton, ui_->copyCreatorAndFileTypeButton}) {
        button->setEnabled(false);
    }
}

void FinderAttributesController::migrateAttachedComment(const ShownItem& item, const ShownItem::Finder& finder) {
    // Copies nothing when there is no attached comment, when the item has a Finder comment of its
    // own, which must not be overwritten, or when this pane has already taken up the path.
    if (!finder.attachedComment || item.comment || migrated_.contains(item.path)) return;
    // Marked before the write starts, because a redraw may come while item.comment is still empty.
    // With two updates in a row for one path, the second finds it here and queues no second write.
    // The mark stays even if the write fails.
    migrated_.insert(item.path);
    LOG_INFO(QStringLiteral("copying attached comments to finder metadata since attached comments are no longer "
                            "supported. path=") +
             item.path.description());
    // The path and comment are captured by value, since both arguments are references that may be
    // gone when the job runs.
    Dispatch::inBackground([path = item.path, comment = *finder.attachedComment] { Files::setComment(path, comment); });
}

void FinderAttributesController::onFlagToggled(EditableField field, bool on) {
    if (store_ != nullptr) store_->perform(UpdateField(field, FieldValue(on)));
}

void FinderAttributesController::copyFileType() {
    if (store_ != nullptr) store_->perform(CloneFileType());
}

void FinderAttributesController::copyCreator() {
    if (store_ != nullptr) store_->perform(CloneCreator());
}

void FinderAttributesController::copyCreatorAndFileType() {
    if (store_ != nullptr) store_->perform(CloneTypeAndCreator());
}

}  // namespace tavrin::info
