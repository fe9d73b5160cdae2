/*
 * Draws the ownership pane from two sources, the values read from disk and the pending edits in
 * the state, with a pending owner or group taking precedence over the disk's. The constructor
 * prepares the markers and disables the pop-ups, windowDidLoad() attaches the permission values,
 * and each update() then refills the account pop-ups and reselects the permission items. In the
 * other direction, an activated account pop-up goes through accountChanged() to the store as an
 * UpdateField command.
 */
#include "info_window/ui/PermissionsController.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

#include "controls/InterfaceFile.h"
#include "info_window/UpdateField.h"
#include "info_window/ui/PaneControls.h"
#include "ui_PermissionsController.h"
#include "controls/Outlets.h"

namespace tavrin::info {

namespace {

const QString root = QStringLiteral("root");

// How many of the class's read and write bits are set: the tag of the pop-up item that shows them.
int bitCount(FilePermissions permissions, FilePermissions read, FilePermissions write) {
    // Read and write together give 2, read alone gives 1 and neither gives 0.
    return int(permissions.contains(read)) + int(permissions.contains(write));
}

// Searches by tag and not by position; when no item carries the tag, the selection stays as it
// was.
void selectTag(QComboBox* popup, int tag) {
    for (int index = 0; index < popup->count(); ++index) {
        if (Outlets::itemTag(*popup, index) == tag) {
            popup->setCurrentIndex(index);
            return;
        }
    }
}

}  // namespace

PermissionsController::PermissionsController(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::PermissionsController>()) {
    // The pop-ups and labels used below exist only after this call.
    ui_->setupUi(this);
    InterfaceFile::awake(this);
    for (QLabel* marker : {ui_->ownerChangedMarker, ui_->groupChangedMarker, ui_->ownerPermissionsChangedMarker,
                           ui_->groupPermissionsChangedMarker, ui_->globalPermissionsChangedMarker}) {
        PaneControls::makeMarker(marker);
    }
    const QString notWritten = tr("Owner, group and permissions are shown, not changed");
    for (QComboBox* popup : {ui_->ownerPopup, ui_->groupPopup, ui_->ownerPermissionsPopup, ui_->groupPermissionsPopup,
                             ui_->globalPermissionsPopup}) {
        popup->setEnabled(false);
        popup->setToolTip(notWritten);
    }
    // activated is emitted for a user's choice only, so the selections made in code by update() do
    // not come back as edits.
    connect(ui_->ownerPopup, &QComboBox::activated, this, &PermissionsController::ownerChanged);
    connect(ui_->groupPopup, &QComboBox::activated, this, &PermissionsController::groupChanged);
}

// Defined here, where the generated Ui class is complete, because the unique_ptr in the header
// sees only its forward declaration.
PermissionsController::~PermissionsController() = default;

void PermissionsController::windowDidLoad() {
    const struct {
        QComboBox* popup;
        FilePermissions read;
        FilePermissions write;
    } classes[] = {
        {ui_->ownerPermissionsPopup, FilePermissions::ownerRead, FilePermissions::ownerWrite},
        {ui_->groupPermissionsPopup, FilePermissions::groupRead, FilePermissions::groupWrite},
        {ui_->globalPermissionsPopup, FilePermissions::globalRead, FilePermissions::globalWrite},
    };
    for (const auto& c : classes) {
        // The values follow the item order none, read, read and write, so index 2 of the owner
        // pop-up gets ownerRead | ownerWrite. The count check in the loop keeps a pop-up with
        // fewer items from being indexed past its end.
        const FilePermissions values[] = {FilePermissions::none, c.read, c.read | c.write};
        for (int index = 0; index < 3 && index < c.popup->count(); ++index) {
            c.popup->setItemData(index, QVariant::fromValue(values[index]));
        }
    }
}

void PermissionsController::update(const InfoWindowState& state, const ShownItem& item) {
    if (!state.displayedPath() || !item.posix) return;
    const ShownItem::Posix& posix = *item.posix;

    // An edit that is absent or holds something other than text falls back to the owner on disk.
    const QString owner = PaneControls::editAs<QString>(state, EditableField::owner).value_or(posix.owner);
    ui_->ownerPopup->clear();
    ui_->ownerPopup->addItem(posix.owner);
    ui_->ownerPopup->insertSeparator(ui_->ownerPopup->count());
    ui_->ownerPopup->addItem(root);
    ui_->ownerPopup->insertSeparator(ui_->ownerPopup->count());
    if (item.users) {
        for (const QString& user : *item.users) {
            // The item's owner and root already stand above the separators, so they are skipped
            // here. Separators count as items: the owner is at index 0, root at 2, and the other
            // users start at 4.
            if (user != posix.owner && user != root) ui_->ownerPopup->addItem(user);
        }
    }
    // A pending owner that is not among the local users is appended, so that the selection below
    // has an item to find. When the owner is root, the first match wins and index 0 is selected.
    if (ui_->ownerPopup->findText(owner, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) ui_->ownerPopup->addItem(owner);
    PaneControls::selectItemTitled(ui_->ownerPopup, owner);
    // The marker compares values, so a pending edit equal to the owner on disk shows no marker.
    ui_->ownerChangedMarker->setVisible(owner != posix.owner);

    const QString group = PaneControls::editAs<QString>(state, EditableField::group).value_or(posix.group);
    QStringList groups = item.groups.value_or(QStringList{posix.group});
    // Both names must be in the list before it is sorted and shown. With the groups staff and
    // admin, wheel on disk and staff pending, only wheel is added, and the pop-up reads admin,
    // staff, wheel.
    for (const QString& held : {posix.group, group}) {
        if (!groups.contains(held)) groups << held;
    }
    std::sort(groups.begin(), groups.end());
    ui_->groupPopup->clear();
    ui_->groupPopup->addItems(groups);
    PaneControls::selectItemTitled(ui_->groupPopup, group);
    ui_->groupChangedMarker->setVisible(group != posix.group);

    // The permission pop-ups are set from the disk's value alone, without looking at pending
    // edits, so their markers stay hidden.
    for (QLabel* marker : {ui_->ownerPermissionsChangedMarker, ui_->groupPermissionsChangedMarker,
                           ui_->globalPermissionsChangedMarker}) {
        marker->hide();
    }
    const FilePermissions permissions = posix.permissions;
    selectTag(ui_->ownerPermissionsPopup, bitCount(permissions, FilePermissions::ownerRead, FilePermissions::ownerWrite));
    selectTag(ui_->groupPermissionsPopup, bitCount(permissions, FilePermissions::groupRead, FilePermissions::groupWrite));
    selectTag(ui_->globalPermissionsPopup,
              bitCount(permissions, FilePermissions::globalRead, FilePermissions::globalWrite));
}

void PermissionsController::ownerChanged() { accountChanged(EditableField::owner, ui_->ownerPopup); }

void PermissionsController::groupChanged() { accountChanged(EditableField::group, ui_->groupPopup); }

void PermissionsController::accountChanged(EditableField field, QComboBox* popup) {
    // An empty pop-up has the current index -1 and no text to send.
    if (store_ == nullptr || popup->currentIndex() < 0) return;
    store_->perform(UpdateField(field, FieldValue(popup->currentText())));
}

}  // namespace tavrin::info
