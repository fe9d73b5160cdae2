/*
 * Checks which dialog `OpenPanel::create` answers for a set of options, which items that dialog
 * lists, and which URLs reach the handler. One file, several files or one folder give a
 * `QFileDialog`; several folders, or a file or a folder, give an `ItemChooserDialog`. Both tests
 * look for items through `lists`, which runs the event loop because a `QFileSystemModel` reads
 * folders in the background.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPointer>
#include <QTreeView>

#include <optional>

#include "support/EventLoop.h"
#include "support/TempDir.h"
#include "utilities/ui/ItemChooserDialog.h"
#include "utilities/ui/OpenPanel.h"

using namespace tavrin;

namespace {

// Waits until the panel's model lists `path` among its folder's rows; hidden items are only among
// them when the panel shows hidden files.
bool lists(QFileSystemModel* model, const std::string& path) {
    // `absolutePath()` is the parent: for "/tmp/a/.hidden" the rows of "/tmp/a" are searched for
    // ".hidden".
    const QFileInfo item(QString::fromStdString(path));
    const QModelIndex folder = model->index(item.absolutePath());
    // The model reads a folder only on demand, so its rows could stay empty without this.
    if (model->canFetchMore(folder)) model->fetchMore(folder);
    return processEventsUntil([&] {
        for (int row = 0; row < model->rowCount(folder); ++row)
            if (model->fileName(model->index(row, 0, folder)) == item.fileName()) return true;
        return false;
    });
}

OpenPanelOptions options(bool multiple, bool folders, bool files) {
    return {.allowsMultipleSelection = multiple, .canChooseDirectories = folders, .canChooseFiles = files, .title = "Copy to Folder"};
}

}  // namespace

TEST(OpenPanel, TheFileDialogServesItsModesAndShowsHiddenFiles) {
    TempDir dir;
    const std::string hidden = dir.write(".hidden"), hiddenFolder = dir.mkdir(".config");
    struct Case {
        OpenPanelOptions options;
        QFileDialog::FileMode mode;
    };
    for (const Case& c : {Case{options(false, false, true), QFileDialog::ExistingFile},
                          Case{options(true, false, true), QFileDialog::ExistingFiles},
                          Case{options(false, true, false), QFileDialog::Directory}}) {
        // The `QPointer` turns null when the panel is deleted, which the end of the loop waits
        // for.
        QPointer<QDialog> panel = OpenPanel::create(c.options, [](ModalResponse, const QList<QUrl>&) {});
        auto* fileDialog = qobject_cast<QFileDialog*>(panel.data());
        ASSERT_NE(fileDialog, nullptr) << int(c.mode);
        EXPECT_EQ(fileDialog->fileMode(), c.mode);
        EXPECT_EQ(fileDialog->windowTitle(), "Copy to Folder") << "never the dialog's own \"Find Directory\"";
        // A native dialog would leave no Qt model for `findChild` to find below.
        EXPECT_TRUE(fileDialog->testOption(QFileDialog::DontUseNativeDialog));
        fileDialog->setDirectory(QString::fromStdString(dir.path()));
        fileDialog->show();
        auto* model = fileDialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(lists(model, hiddenFolder)) << int(c.mode);
        // A dialog that chooses folders need not list files, so there only the hidden folder is
        // looked for.
        if (c.mode != QFileDialog::Directory) {
            EXPECT_TRUE(lists(model, hidden)) << int(c.mode);
        }
        panel->reject();
        processEventsUntil([&] { return panel.isNull(); });
        EXPECT_TRUE(panel.isNull()) << "a closed panel deletes itself";
    }
}

TEST(OpenPanel, TheChooserShowsHiddenItemsAndHandsBackOnlyWhatMayBeChosen) {
    TempDir dir;
    const std::string hidden = dir.write(".hidden"), folder = dir.mkdir(".folder"), file = dir.write("file");
    // Stays unset until the handler runs, which tells a handler that was never called from one
    // given an empty list.
    std::optional<QList<QUrl>> handedBack;
    QPointer<QDialog> panel = OpenPanel::create(options(true, true, false), [&](ModalResponse response, const QList<QUrl>& urls) {
        EXPECT_EQ(response, ModalResponse::ok);
        handedBack = urls;
    });
    auto* chooser = qobject_cast<ItemChooserDialog*>(panel.data());
    ASSERT_NE(chooser, nullptr) << "several folders need the chooser";
    EXPECT_EQ(chooser->windowTitle(), "Copy to Folder");
    chooser->show();
    ASSERT_TRUE(lists(chooser->model(), hidden));
    ASSERT_TRUE(lists(chooser->model(), folder));
    EXPECT_EQ(chooser->view()->selectionMode(), QAbstractItemView::ExtendedSelection);

    auto* selection = chooser->view()->selectionModel();
    // Each `select` adds to the selection before it. Of the three items only the folder may be
    // chosen, as the options rule out files, so one URL is expected back.
    for (const std::string& path : {file, folder, hidden})
        selection->select(chooser->model()->index(QString::fromStdString(path)),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The event loop does not run before the next check, so the handler must have been called when
    // `accept()` returns.
    chooser->accept();
    ASSERT_TRUE(handedBack.has_value());
    EXPECT_EQ(*handedBack, QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(folder))});

    QPointer<QDialog> single = OpenPanel::create(options(false, true, true), [](ModalResponse, const QList<QUrl>&) {});
    ASSERT_NE(qobject_cast<ItemChooserDialog*>(single.data()), nullptr) << "a file or a folder needs the chooser";
    EXPECT_EQ(static_cast<ItemChooserDialog*>(single.data())->view()->selectionMode(), QAbstractItemView::SingleSelection);
    // This panel is never shown or closed, so the test deletes it itself.
    delete single;
}
