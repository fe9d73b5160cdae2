#pragma once

#include <QDialog>
#include <QList>
#include <QUrl>

#include "utilities/ui/OpenPanelOptions.h"

class QDialogButtonBox;
class QFileSystemModel;
class QTreeView;

namespace tavrin {

// A chooser for what the file dialog cannot ask for: files and folders together, or several
// folders. A tree of the file system, starting in the home folder, where the items the options
// allow can be chosen; the others are shown but cannot be taken.
class ItemChooserDialog : public QDialog {
    Q_OBJECT
public:
    explicit ItemChooserDialog(const OpenPanelOptions& options, QWidget* parent = nullptr);

    // The chosen items that the options allow, in the view's selection order.
    QList<QUrl> selectedUrls() const;

    QFileSystemModel* model() const { return model_; }
    QTreeView* view() const { return view_; }

private:
    bool isChoosable(const QModelIndex& index) const;
    void updateOkButton();

    OpenPanelOptions options_;
    QFileSystemModel* model_;
    QTreeView* view_;
    QDialogButtonBox* buttons_;
};

}  // namespace tavrin
