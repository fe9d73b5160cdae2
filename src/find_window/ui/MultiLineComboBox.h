#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "controls/InterfaceFile.h"

class QMenu;
class QPlainTextEdit;
class QToolButton;
class QValidator;

namespace tavrin::find {

// A text field that holds several lines (one value each) with a drop-down list of earlier
// entries, as a one-line combo box cannot. Typing at the end of a one-line text completes it
// inline with the first entry that begins with it (the completed part selected, so typing on
// replaces it); choosing an entry from the drop-down puts it in the field. `textEdited` tells of
// every change the user makes, never of `setText`. With a validator, an edit that leaves a text
// it calls invalid is undone.
//
// Return keeps an inline completion (the whole entry stays) and then begins another line, or,
// while the field takes a single value, tells `returnPressed` instead.
//
// The accessible name given in the interface file names the text area; the drop-down button is
// named after it. Both are set when the file has loaded.
class MultiLineComboBox : public QWidget, public AwakeFromInterfaceFile {
    Q_OBJECT
public:
    struct DataSource {
        std::function<int()> numberOfItems;
        std::function<std::optional<QString>(int index)> objectValueForItemAt;
        std::function<std::optional<QString>(const QString& typed)> completedString;
    };

    explicit MultiLineComboBox(QWidget* parent = nullptr);
    ~MultiLineComboBox() override;

    QString text() const;
    void setText(const QString& text);

    void setDataSource(DataSource source) { source_ = std::move(source); }
    // Taken over by the field; none removes it.
    void setValidator(QValidator* validator);
    const QValidator* validator() const { return validator_; }

    // Whether the field holds one value only: Return then asks for the search.
    void setSingleValue(bool single) { singleValue_ = single; }
    bool isSingleValue() const { return singleValue_; }

    QPlainTextEdit* editor() const { return editor_; }
    QToolButton* historyButton() const { return historyButton_; }
    // The drop-down's menu, filled from the data source each time it opens.
    QMenu* historyMenu() const { return historyMenu_; }

    void awakeFromInterfaceFile() override;

Q_SIGNALS:
    void textEdited(const QString& text);
    void returnPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onReturn();
    void onContentsChange(int position, int removed, int added);
    void onTextChanged();
    void fillHistoryMenu();
    void replaceText(const QString& text);

    QPlainTextEdit* editor_;
    QToolButton* historyButton_;
    QMenu* historyMenu_;
    QPointer<QValidator> validator_;
    DataSource source_;
    QString previous_;
    int lastAdded_ = 0;
    bool settingText_ = false;
    bool singleValue_ = false;
};

}  // namespace tavrin::find
