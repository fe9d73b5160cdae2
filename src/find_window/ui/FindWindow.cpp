/*
 * Builds the find window and its progress sheet, turns the controls' actions into store events and
 * draws the search state that comes back. The criteria rows dispatch their own changes; starting a
 * search first flushes their waiting edits, and `update` then opens, refreshes or closes the
 * sheet. `endedSearch_` holds the id of the search this window has finished with, so states of it
 * that arrive late do not open the sheet again. For that reason each handler that ends a search
 * calls `ended` before it dispatches the termination or closes the sheet.
 */
#include "find_window/ui/FindWindow.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QMenuBar>
#include <QPointer>

#include "app/ApplicationEvents.h"
#include "app/GlobalStore.h"
#include "app/ui/AppDelegate.h"
#include "controls/InterfaceFile.h"
#include "controls/Outlets.h"
#include "files/ui/Dialogs.h"
#include "find_window/FindWindowCommands.h"
#include "find_window/FindWindowEvents.h"
#include "find_window/FindWindowStore.h"
#include "find_window/NameHistoryRecorder.h"
#include "find_window/ui/ExtensionRow.h"
#include "find_window/ui/ItemTypeRow.h"
#include "find_window/ui/MultiLineComboBox.h"
#include "find_window/ui/NameRow.h"
#include "find_window/ui/PackageAndVisibilityRow.h"
#include "find_window/ui/WindowEventWatcher.h"
#include "main_menu/MainMenu.h"
#include "platform/Localizable.h"
#include "platform/MountedVolumes.h"
#include "platform/UserDefaults.h"
#include "utilities/Dispatch.h"
#include "ui_FindProgressSheet.h"
#include "ui_FindWindow.h"

namespace tavrin::find {

namespace {

// The last component of the user's home folder.
QString homeFolderName() {
    // Cleaning drops a trailing slash, which would make the last section empty: "/Users/me/" gives
    // "me". The root has no last component and is returned whole.
    const QString home = QDir::cleanPath(QDir::homePath());
    return home == QLatin1String("/") ? home : home.section(QLatin1Char('/'), -1);
}

// The name the progress sheet gives the place searched; the root's is its segment's label.
QString placeName(const SearchLocation& location) {
    // Chosen folders and the local volumes share the general word; `beginSheet` handles the root
    // itself and never asks here.
    if (location.is<SearchLocation::Home>()) return homeFolderName();
    return Localizable::text("somewhere");
}

int segmentOf(const SearchLocation& location) {
    if (location.is<SearchLocation::Local>()) return int(FindWindow::Segment::local);
    if (location.is<SearchLocation::Root>()) return int(FindWindow::Segment::root);
    if (location.is<SearchLocation::Home>()) return int(FindWindow::Segment::home);
    return int(FindWindow::Segment::other);
}

}  // namespace

// The order matters: the rows take pointers to controls that `setupUi` makes, `connectActions`
// needs the sheet, and `windowDidLoad` hands the store to rows that must exist by then. A null
// `globalStore` or `defaults` selects the shared one.
FindWindow::FindWindow(Store<GlobalState>* globalStore, UserDefaults* defaults)
    : ui_(std::make_unique<Ui::FindWindow>()), sheetUi_(std::make_unique<Ui::FindProgressSheet>()),
      globalStore_(globalStore != nullptr ? globalStore : &GlobalStore::shared()) {
    ui_->setupUi(this);
    setMenuBar(MainMenu::create(this));
    if (AppDelegate* delegate = AppDelegate::shared()) delegate->connectCloseItem(menuBar());
    auto* sheet = new QDialog(this);
    sheetUi_->setupUi(sheet);
    sheet->setWindowModality(Qt::WindowModal);
    progressSheetWindow_ = sheet;
    InterfaceFile::awake(this);

    // One history serves both the name row and the recorder made in `windowDidLoad`, so a name
    // recorded at a search start is in the list the row holds.
    nameHistory_ = std::make_shared<NameHistory>(defaults != nullptr ? *defaults : UserDefaults::standard());
    nameRow_ = std::make_unique<NameRow>(
        NameRow::Controls{ui_->nameEnabledCheckbox, ui_->searchTypePopup, ui_->valueComboBox, ui_->caseSensitiveCheckbox},
        nameHistory_);
    extensionRow_ = std::make_unique<ExtensionRow>(
        ExtensionRow::Controls{ui_->extensionEnabledCheckbox, ui_->typePopup, ui_->valueField});
    packageRow_ = std::make_unique<PackageAndVisibilityRow>(PackageAndVisibilityRow::Controls{
        ui_->visibilityEnabledCheckbox, ui_->packageEnabledCheckbox, ui_->visibilityPopup});
    itemTypeRow_ = std::make_unique<ItemTypeRow>(ItemTypeRow::Controls{
        ui_->itemTypeEnabledCheckbox, ui_->itemTypePopup, ui_->packageRequirementEnabledCheckbox,
        ui_->packageRequirementPopup});
    connectActions();
    windowDidLoad();
}

// The store goes with the window, and its effects cancel a search still walking.
FindWindow::~FindWindow() { globalStore_->unsubscribe(this); }

void FindWindow::connectActions() {
    connect(ui_->searchLocationSegmentedButton, &SegmentedControl::segmentActivated, this,
            &FindWindow::onSearchLocationChanged);
    connect(ui_->searchButton, &QAbstractButton::clicked, this, &FindWindow::doSearching);
    // Return in a name field that takes one value starts the search, as the Search button does.
    connect(ui_->valueComboBox, &MultiLineComboBox::returnPressed, this, &FindWindow::doSearching);
    // `activated` reports only the user's choices, so setting a pop-up from code dispatches
    // nothing.
    connect(ui_->resultActionPopup, &QComboBox::activated, this, &FindWindow::changeDestination);
    connect(ui_->resultLimitPopup, &QComboBox::activated, this, &FindWindow::resultSetSizeUpdated);
    connect(sheetUi_->showResultsButton, &QAbstractButton::clicked, this, &FindWindow::showResults);
    connect(sheetUi_->cancelButton, &QAbstractButton::clicked, this, &FindWindow::cancelSearch);
    // Runs however the sheet is closed, including through `done` in `endSheet`. A search already
    // marked by `ended` is passed over, so its termination is not dispatched a second time.
    connect(progressSheetWindow_, &QDialog::finished, this, [this] {
        progressShowing_ = false;
        // Escape ends the sheet as Cancel does; the buttons and the window have ended it already.
        const FindWindowState state = store_->state();
        if (state.currentSearch && state.currentSearch->id != endedSearch_) {
            ended(state);
            store_->dispatch(SearchTerminated(false));
        }
    });
}

void FindWindow::windowDidLoad() {
    globalStore_->dispatch(ApplicationEvents::windowOpened(this));
    watcher_ = std::make_shared<WindowEventWatcher>(ui_->resultActionPopup, [this] { changeDestination(); });
    globalStore_->subscribe(watcher_.get(), this);
    labelSegments();

    // The recorder's function holds a plain pointer to the name row, so the row must be there for
    // as long as the store can start searches.
    store_ = makeFindWindowStore({std::make_shared<NameHistoryRecorder>(
        nameHistory_, [row = nameRow_.get()] { return row->nameToRecord(); })});
    // Until it has a store, a row silently drops the events it would dispatch.
    nameRow_->setStore(store_.get());
    extensionRow_->setStore(store_.get());
    packageRow_->setStore(store_.get());
    itemTypeRow_->setStore(store_.get());
    ui_->searchLocationSegmentedButton->setSelectedSegment(segmentOf(store_->state().location));
    store_->subscribe(this, this);
}

// The root segment is named after its volume once the volumes answer: asking them may wait on a
// mount that does not answer, so it is done in the background and the window opens at once.
void FindWindow::labelSegments() {
    SegmentedControl& segments = *ui_->searchLocationSegmentedButton;
    segments.setLabel(homeFolderName(), int(Segment::home));
    // The window may be destroyed while the volumes are being asked. The guarded pointer is
    // therefore tested on the main thread, just before the label is set.
    Dispatch::inBackground([window = QPointer<FindWindow>(this)] {
        const auto volumes = MountedVolumes::check();
        // Without an answer, or without a named volume at "/", the segment keeps the label it has.
        if (!volumes) return;
        for (const MountedVolumes::Volume& volume : volumes->answered) {
            if (volume.rootPath != QLatin1String("/") || volume.name.isEmpty()) continue;
            Dispatch::onMain([window, name = volume.name] {
                if (window) window->ui_->searchLocationSegmentedButton->setLabel(name, int(Segment::root));
            });
            return;
        }
    });
}

void FindWindow::update(const FindWindowState& state) {
    // States may still arrive after closing, and drawing one could open the sheet on a closed
    // window.
    if (closed_) return;
    // A search that is still in the state but was ended here counts as not running.
    const bool running = state.currentSearch && state.currentSearch->id != endedSearch_;
    if (!running) {
        endSheet(QDialog::Rejected);
        return;
    }
    if (!progressShowing_) beginSheet(state);
    const size_t found = state.currentSearch->results.size();
    sheetUi_->progressItemsFoundLabel->setText(Localizable::text("Found: ") + QString::number(found));
    // The store ends a search at its limit; its states still queued are not drawn.
    if (state.maxResults && found >= state.resultLimit()) {
        // Marking the search first makes later states of it take the branch above, and keeps the
        // sheet's `finished` handler from terminating it. With a limit of 100, the state holding
        // the 100th hit closes the sheet.
        ended(state);
        endSheet(QDialog::Accepted);
    }
}

void FindWindow::beginSheet(const FindWindowState& state) {
    // The root's volume name as its segment shows it, read in the background: asking the volume
    // here could wait on the disk.
    const QString place = state.location.is<SearchLocation::Root>()
                              ? ui_->searchLocationSegmentedButton->label(int(Segment::root))
                              : placeName(state.location);
    sheetUi_->progressSearchLocation->setText(Localizable::text("Searching ") + QLatin1Char('"') + place +
                                              QLatin1Char('"'));
    // Clears the count of the previous search; `update` writes the current one straight after.
    sheetUi_->progressItemsFoundLabel->setText(Localizable::text("Found: ") + QLatin1Char('0'));
    progressShowing_ = true;
    // `open` returns at once, unlike `exec`, so further states can be drawn while the sheet shows.
    progressSheetWindow_->open();
}

void FindWindow::endSheet(int code) {
    progressShowing_ = false;
    // The visibility test keeps `done` from emitting `finished` for a sheet that is not open.
    if (progressSheetWindow_ && progressSheetWindow_->isVisible()) progressSheetWindow_->done(code);
}

void FindWindow::ended(const FindWindowState& state) {
    // Without a current search the earlier id stays.
    if (state.currentSearch) endedSearch_ = state.currentSearch->id;
}

void FindWindow::closeEvent(QCloseEvent* event) {
    windowWillClose();
    event->accept();
}

void FindWindow::windowWillClose() {
    if (closed_) return;
    // Set before anything is dispatched, so that `update` ignores the states which the termination
    // brings, and a second close does nothing.
    closed_ = true;
    const FindWindowState state = store_->state();
    if (state.currentSearch) {
        ended(state);
        store_->dispatch(SearchTerminated(false));
    }
    endSheet(QDialog::Rejected);
    globalStore_->dispatch(ApplicationEvents::windowClosed(this));
}

void FindWindow::showResults() {
    // Were the search not marked first, closing the sheet could make its `finished` handler
    // dispatch a termination with false after this one with true.
    ended(store_->state());
    store_->dispatch(SearchTerminated(true));
    endSheet(QDialog::Accepted);
}

void FindWindow::cancelSearch() {
    ended(store_->state());
    store_->dispatch(SearchTerminated(false));
    endSheet(QDialog::Rejected);
}

void FindWindow::onSearchLocationChanged(int segment) {
    switch (Segment(segment)) {
    case Segment::other:
        // Nothing is dispatched yet: the location changes only once a folder has been picked.
        chooseOtherFolder();
        return;
    case Segment::home: store_->dispatch(SearchLocationUpdated(SearchLocation::home())); return;
    case Segment::root: store_->dispatch(SearchLocationUpdated(SearchLocation::root())); return;
    case Segment::local:
    // A segment number outside the enumeration searches the local volumes.
    default: store_->dispatch(SearchLocationUpdated(SearchLocation::local())); return;
    }
}

void FindWindow::chooseOtherFolder() {
    // Until a folder is chosen the search goes where it went; cancelling the panel leaves it so.
    ui_->searchLocationSegmentedButton->setSelectedSegment(segmentOf(store_->state().location));
    Dialogs::chooseDirectory(
        [window = QPointer<FindWindow>(this)](const Path& folder) {
            // The folder is captured by value because the reference need not outlive the panel's
            // callback.
            Dispatch::onMain([window, folder] {
                if (window) window->otherFolderChosen(folder);
            });
        },
        Localizable::text("Search in Folder"));
}

void FindWindow::otherFolderChosen(const Path& folder) {
    // The segment is titled with the folder searched until another is chosen.
    ui_->searchLocationSegmentedButton->setLabel(folder.name().isEmpty() ? folder.description() : folder.name(),
                                                 int(Segment::other));
    ui_->searchLocationSegmentedButton->setSelectedSegment(int(Segment::other));
    store_->dispatch(SearchLocationUpdated(SearchLocation::other({folder})));
}

// A row with nothing waiting is left alone. Waiting edits dispatch their criteria here, so this
// must come before the search is performed.
void FindWindow::flushPendingEdits() {
    nameRow_->flushPendingEdits();
    extensionRow_->flushPendingEdits();
}

void FindWindow::doSearching() {
    // What was typed less than a second ago is part of what the user searches for.
    flushPendingEdits();
    store_->perform(ExecuteSearch());
}

void FindWindow::changeDestination() {
    const QComboBox& popup = *ui_->resultActionPopup;
    const std::optional<int> tag = Outlets::itemTag(popup, popup.currentIndex());
    // A missing tag, or one that names no action such as 2, leaves the destination as it was.
    if (const std::optional<ResultAction> action = tag ? resultAction(*tag) : std::nullopt) {
        store_->dispatch(ResultActionUpdated(*action));
    }
}

void FindWindow::resultSetSizeUpdated() {
    const QComboBox& popup = *ui_->resultLimitPopup;
    const std::optional<int> tag = Outlets::itemTag(popup, popup.currentIndex());
    if (!tag) return;
    // Tag 0 stands for no limit; any other tag is the limit itself, so 500 allows 500 hits.
    store_->dispatch(MaxResultsUpdated(*tag == 0 ? std::nullopt : std::optional(*tag)));
}

}  // namespace tavrin::find
