/*
 * Combines a plain text editor with a button whose menu lists earlier entries. A user edit passes
 * through onContentsChange, which notes how much was added, then onTextChanged, which undoes it if
 * the validator objects, may complete it, and emits textEdited. Text set from code goes through
 * replaceText, whose settingText_ flag keeps both handlers silent. The last accepted text stays in
 * previous_, ready to be put back.
 */
#include "find_window/ui/MultiLineComboBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QValidator>

#include "platform/Localizable.h"

namespace tavrin::find {

MultiLineComboBox::MultiLineComboBox(QWidget* parent)
    : QWidget(parent), editor_(new QPlainTextEdit(this)), historyButton_(new QToolButton(this)),
      historyMenu_(new QMenu(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(editor_, 1);
    layout->addWidget(historyButton_, 0, Qt::AlignTop);

    // One value per line, so lines are never wrapped; Tab moves on to the next control.
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setTabChangesFocus(true);
    const int lines = 2;
    const QMargins margins = editor_->contentsMargins();
    // Room for two lines plus everything drawn around them; the document margin and the frame
    // count twice, for top and bottom. With a line spacing of 16, a document margin of 4, a frame
    // of 1 and no contents margins this gives 32 + 8 + 2 = 42.
    editor_->setFixedHeight(editor_->fontMetrics().lineSpacing() * lines + 2 * int(editor_->document()->documentMargin()) +
                            margins.top() + margins.bottom() + 2 * editor_->frameWidth());
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    historyButton_->setArrowType(Qt::DownArrow);
    historyButton_->setPopupMode(QToolButton::InstantPopup);
    historyButton_->setMenu(historyMenu_);

    editor_->installEventFilter(this);
    connect(editor_->document(), &QTextDocument::contentsChange, this, &MultiLineComboBox::onContentsChange);
    connect(editor_, &QPlainTextEdit::textChanged, this, &MultiLineComboBox::onTextChanged);
    connect(historyMenu_, &QMenu::aboutToShow, this, &MultiLineComboBox::fillHistoryMenu);
    connect(historyMenu_, &QMenu::triggered, this, [this](QAction* chosen) {
        // replaceText is silent, so the choice has to be announced here as the user's edit.
        replaceText(chosen->data().toString());
        editor_->moveCursor(QTextCursor::End);
        Q_EMIT textEdited(text());
    });
}

MultiLineComboBox::~MultiLineComboBox() = default;

void MultiLineComboBox::awakeFromInterfaceFile() {
    // Without an accessible name of its own the field passes on its object name, so the editor is
    // not left unnamed.
    const QString name = accessibleName().isEmpty() ? objectName() : accessibleName();
    editor_->setAccessibleName(name);
    historyButton_->setAccessibleName(Localizable::text("Recent names"));
    historyButton_->setToolTip(historyButton_->accessibleName());
}

bool MultiLineComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Enter on the numeric keypad carries KeypadModifier, which must not count as a modifier
        // here. Return with Shift, Control or the like goes on to the editor.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
            onReturn();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MultiLineComboBox::onReturn() {
    // A selection is kept, not replaced: after a completion it is the rest of the chosen entry.
    QTextCursor cursor = editor_->textCursor();
    if (cursor.hasSelection()) {
        // Moving to the later end drops the selection whichever way it was made. After a
        // completion the anchor is at the end and the cursor where typing stopped, so the larger
        // of the two is the end of the entry.
        cursor.setPosition(std::max(cursor.anchor(), cursor.position()));
        editor_->setTextCursor(cursor);
    }
    if (singleValue_) {
        Q_EMIT returnPressed();
        return;
    }
    editor_->insertPlainText(QStringLiteral("\n"));
}

QString MultiLineComboBox::text() const { return editor_->toPlainText(); }

void MultiLineComboBox::setText(const QString& text) { replaceText(text); }

void MultiLineComboBox::setValidator(QValidator* validator) {
    // The field owns its validator, so the old one is deleted when replaced or removed; passing
    // the current one again must not delete it. The text already present is not checked, only
    // later edits are.
    if (validator_ && validator_ != validator) delete validator_.data();
    validator_ = validator;
    if (validator != nullptr) validator->setParent(this);
}

void MultiLineComboBox::replaceText(const QString& text) {
    // setPlainText emits the editor's change signals at once, so the flag must be up before it;
    // the guard restores the earlier value on return. Updating previous_ makes this text the one a
    // rejected edit falls back to.
    QScopedValueRollback guard(settingText_, true);
    editor_->setPlainText(text);
    previous_ = text;
}

void MultiLineComboBox::onContentsChange(int, int, int added) {
    // The document reports this before the editor emits textChanged, so the count is ready when
    // onTextChanged takes it.
    if (!settingText_) lastAdded_ = added;
}

void MultiLineComboBox::onTextChanged() {
    if (settingText_) return;
    // Taken and reset in one step, so a count serves one change only.
    const int added = std::exchange(lastAdded_, 0);
    QString current = text();
    QTextCursor cursor = editor_->textCursor();
    if (validator_) {
        int position = cursor.position();
        if (validator_->validate(current, position) == QValidator::Invalid) {
            // Typing x after 12 gives cursor 3 and added 1, so the cursor returns to 2 in the
            // restored 12. The bounds keep it inside the old text when a paste replaced a
            // selection.
            const int back = std::max(0, cursor.position() - added);
            replaceText(previous_);
            QTextCursor restored = editor_->textCursor();
            restored.setPosition(std::min<int>(back, int(previous_.size())));
            editor_->setTextCursor(restored);
            return;
        }
    }
    // Completes what is typed at the end of a one-line text with the first entry beginning with it.
    if (added > 0 && source_.completedString && cursor.position() == current.size() && !current.contains(u'\n')) {
        // Needs added text: after a deletion, completing would bring back what was just removed.
        // An entry no longer than the typed text has nothing to add.
        if (const std::optional<QString> completed = source_.completedString(current);
            completed && completed->size() > current.size()) {
            const int typedLength = int(current.size());
            replaceText(*completed);
            QTextCursor selection = editor_->textCursor();
            selection.setPosition(int(completed->size()));
            // Selected backwards, from the end to the typed part: for re completed to report, the
            // anchor is 6 and the cursor 2, so port is selected and the next key replaces it.
            selection.setPosition(typedLength, QTextCursor::KeepAnchor);
            editor_->setTextCursor(selection);
            current = *completed;
        }
    }
    previous_ = current;
    Q_EMIT textEdited(current);
}

void MultiLineComboBox::fillHistoryMenu() {
    historyMenu_->clear();
    const int count = source_.numberOfItems ? source_.numberOfItems() : 0;
    for (int index = 0; index < count; ++index) {
        const std::optional<QString> entry = source_.objectValueForItemAt ? source_.objectValueForItemAt(index) : std::nullopt;
        if (!entry) continue;
        // A name of several lines shows on one, its lines joined as the list can show them.
        QAction* action = historyMenu_->addAction(QString(*entry).replace(u'\n', QStringLiteral(" ⏎ ")));
        // The label may have its lines joined, so the untouched entry is kept as data for the
        // triggered handler to insert.
        action->setData(*entry);
    }
    if (count == 0) historyMenu_->addAction(Localizable::text("No recent names"))->setEnabled(false);
}

}  // namespace tavrin::find
