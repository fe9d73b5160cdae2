#pragma once

#include <QDialog>

namespace tavrin::info {

// What the two date sheets share: a sheet is a window-modal dialog with a parent (begun with
// `open()`); it ends itself only then, and stays open when it is not attached to a window. Escape
// and the window's close box cancel as the Cancel button does, and always end the dialog.
class DateSheet : public QDialog {
public:
    bool isSheet() const { return parentWidget() != nullptr && windowModality() == Qt::WindowModal; }
    void reject() override {
        cancel();
        if (isVisible()) QDialog::reject();
    }

protected:
    explicit DateSheet(QWidget* sheetParent) : QDialog(sheetParent) {}
    // Tells the caller there is no date (when it is told at all), then ends the sheet.
    virtual void cancel() = 0;
    void endSheet(int code) {
        if (isSheet()) done(code);
    }
};

}  // namespace tavrin::info
