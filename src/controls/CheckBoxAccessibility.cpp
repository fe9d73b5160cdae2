#include "controls/CheckBoxAccessibility.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>

#include <mutex>

#include "controls/ImmutableButton.h"

namespace tavrin {

namespace {

// The box's label as a screen reader says it: mnemonic marks taken out, "&&" read as "&".
QString withoutMnemonics(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        else if (text[i] == u'&') continue;
        plain.append(text[i]);
    }
    return plain;
}

class AccessibleCheckBox : public QAccessibleWidget {
public:
    AccessibleCheckBox(QCheckBox* box, bool userToggles)
        : QAccessibleWidget(box, QAccessible::CheckBox), userToggles_(userToggles) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = box()->checkState() == Qt::Checked;
        state.checkStateMixed = box()->checkState() == Qt::PartiallyChecked;
        if (!userToggles_) state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty()) text = withoutMnemonics(box()->text());
        return text;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (userToggles_ && box()->isEnabled()) names << toggleAction() << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == toggleAction() || action == pressAction()) {
            if (userToggles_ && box()->isEnabled()) box()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QCheckBox* box() const { return static_cast<QCheckBox*>(widget()); }

    bool userToggles_;
};

// Qt's own interface for a check box is made by a factory asked before any the application
// installs, so each check box is given its interface as it is polished, before it is first shown
// and before a screen reader can ask for it.
class CheckBoxWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Polish) return false;
        auto* box = qobject_cast<QCheckBox*>(watched);
        if (!box || box->property(givenProperty).toBool()) return false;
        box->setProperty(givenProperty, true);
        QAccessible::registerAccessibleInterface(new AccessibleCheckBox(box, qobject_cast<ImmutableButton*>(box) == nullptr));
        return false;
    }

private:
    static constexpr const char* givenProperty = "tavrinAccessibleCheckBox";
};

}  // namespace

void CheckBoxAccessibility::install() {
    static std::once_flag installed;
    std::call_once(installed, [] { QCoreApplication::instance()->installEventFilter(new CheckBoxWatcher(QCoreApplication::instance())); });
}

}  // namespace tavrin
