/*
 * Picks the dialog class from the options, then gives either dialog the same closing behaviour.
 * create() leaves showing to its caller, while present() shows the panel at once and returns
 * without waiting for an answer.
 */
#include "utilities/ui/OpenPanel.h"

#include <QDir>
#include <QFileDialog>

#include "utilities/ui/ItemChooserDialog.h"

namespace tavrin {

namespace OpenPanel {
namespace {

// The file dialog's mode for the options, or none when it has no such mode.
std::optional<QFileDialog::FileMode> fileDialogMode(const OpenPanelOptions& options) {
    if (options.canChooseFiles && !options.canChooseDirectories)
        return options.allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile;
    // Several folders fail this test because of the multiple selection, and files with folders
    // fail both tests, so each ends at none and gets the other chooser.
    if (options.canChooseDirectories && !options.canChooseFiles && !options.allowsMultipleSelection)
        return QFileDialog::Directory;
    return std::nullopt;
}

// A template because selectedUrls() is not a member of QDialog, though both dialog classes have
// it. Cancelling also emits finished, so the completion then runs with an empty list.
template <typename Dialog>
void callOnClose(Dialog* dialog, OpenPanelCompletion completion) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, completion = std::move(completion)](int result) {
        const bool ok = result == QDialog::Accepted;
        completion(ok ? ModalResponse::ok : ModalResponse::cancel, ok ? dialog->selectedUrls() : QList<QUrl>{});
    });
}

}  // namespace

QDialog* create(const OpenPanelOptions& options, OpenPanelCompletion completion) {
    if (auto mode = fileDialogMode(options)) {
        auto* dialog = new QFileDialog(nullptr, options.title, QDir::homePath());
        // Qt wants this option set before other dialog properties are changed.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setFileMode(*mode);
        if (options.showsHiddenFiles) dialog->setFilter(dialog->filter() | QDir::Hidden | QDir::System);
        callOnClose(dialog, std::move(completion));
        return dialog;
    }
    auto* dialog = new ItemChooserDialog(options);
    dialog->setWindowTitle(options.title);
    callOnClose(dialog, std::move(completion));
    return dialog;
}

void present(const OpenPanelOptions& options, OpenPanelCompletion completion) {
    create(options, std::move(completion))->show();
}

}  // namespace OpenPanel

}  // namespace tavrin
