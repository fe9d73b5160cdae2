/*
 * Shows the file system as a read-only tree and turns the selected rows into local file URLs,
 * keeping only those the options allow. The same filtered list drives the Open button: each
 * selection change recomputes it, and the button is enabled only while it is not empty.
 */
#include "utilities/ui/ItemChooserDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace tavrin {

ItemChooserDialog::ItemChooserDialog(const OpenPanelOptions& options, QWidget* parent)
    : QDialog(parent),
      options_(options),
      model_(new QFileSystemModel(this)),
      view_(new QTreeView(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this)) {
    QDir::Filters filter = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs;
    if (options.showsHiddenFiles) filter |= QDir::Hidden | QDir::System;
    model_->setFilter(filter);
    model_->setReadOnly(true);
    model_->setRootPath(QDir::rootPath());

    view_->setModel(model_);
    view_->setSelectionMode(options.allowsMultipleSelection ? QAbstractItemView::ExtendedSelection
                                                            : QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setRootIndex(model_->index(QDir::rootPath()));
    const QModelIndex home = model_->index(QDir::homePath());
    view_->expand(home);
    // expand() opens the home folder alone; scrollTo() also expands the folders above it, without
    // which home would stay out of view.
    view_->scrollTo(home);
    view_->setColumnWidth(0, 320);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The view gets its selection model from setModel(), so this must come after it; setting
    // another model later would leave the connection on the old selection model.
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ItemChooserDialog::updateOkButton);
    // Nothing is selected yet, so Open starts disabled.
    updateOkButton();
    resize(640, 480);
}

bool ItemChooserDialog::isChoosable(const QModelIndex& index) const {
    return model_->isDir(index) ? options_.canChooseDirectories : options_.canChooseFiles;
}

QList<QUrl> ItemChooserDialog::selectedUrls() const {
    QList<QUrl> urls;
    // A mixed selection is filtered, not refused: with only folders allowed, one folder and one
    // file give one URL.
    for (const QModelIndex& index : view_->selectionModel()->selectedRows())
        if (isChoosable(index)) urls.append(QUrl::fromLocalFile(model_->filePath(index)));
    return urls;
}

void ItemChooserDialog::updateOkButton() {
    buttons_->button(QDialogButtonBox::Open)->setEnabled(!selectedUrls().isEmpty());
}

}  // namespace tavrin
