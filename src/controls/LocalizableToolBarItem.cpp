#include "controls/LocalizableToolBarItem.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QToolButton>

#include "platform/Localizable.h"

namespace tavrin {

namespace {

// The tool tip given the usual Qt way, if any. QAction answers its label for a tool tip it was
// never given, so one that was given only shows by staying put while the label changes.
std::optional<QString> toolTipGivenTo(QAction& action) {
    const QString toolTip = action.toolTip();
    if (toolTip.isEmpty()) return std::nullopt;
    const QString label = action.text();
    const QSignalBlocker quiet(action);
    action.setText(label + QChar(0x2060));  // the label with a word joiner: the same to the eye
    const bool followsTheLabel = action.toolTip() != toolTip;
    action.setText(label);
    return followsTheLabel ? std::nullopt : std::optional(toolTip);
}

}  // namespace

LocalizableToolBarItem::LocalizableToolBarItem(QObject* parent) : QAction(parent) {
    // A toolbar makes the item's button when the item is added, after which the item changes or
    // is hovered before any tool tip can show.
    connect(this, &QAction::changed, this, &LocalizableToolBarItem::watchButtons);
    connect(this, &QAction::hovered, this, &LocalizableToolBarItem::watchButtons);
}

void LocalizableToolBarItem::setItemToolTip(std::optional<QString> toolTip) {
    toolTip_ = std::move(toolTip);
    setToolTip(toolTip_.value_or(QString()));
}

void LocalizableToolBarItem::setTable(std::optional<QString> table) {
    table_ = std::move(table);
    localizeValues();
}

void LocalizableToolBarItem::setLabelKey(std::optional<QString> key) {
    labelKey_ = std::move(key);
    setLabel(translation(labelKey_, originalLabel_));
}

void LocalizableToolBarItem::setPaletteLabelKey(std::optional<QString> key) {
    paletteLabelKey_ = std::move(key);
    setPaletteLabel(translation(paletteLabelKey_, originalPaletteLabel_));
}

void LocalizableToolBarItem::setToolTipKey(std::optional<QString> key) {
    toolTipKey_ = std::move(key);
    setItemToolTip(translation(toolTipKey_, originalToolTip_));
}

void LocalizableToolBarItem::awakeFromInterfaceFile() {
    if (!toolTip_) toolTip_ = toolTipGivenTo(*this);
    originalLabel_ = label();
    originalPaletteLabel_ = paletteLabel_;
    originalToolTip_ = toolTip_;
    localizeValues();
    watchButtons();
}

void LocalizableToolBarItem::watchButtons() {
    for (QObject* object : associatedObjects()) {
        auto* button = qobject_cast<QToolButton*>(object);
        if (button != nullptr && button->defaultAction() == this) button->installEventFilter(this);
    }
}

bool LocalizableToolBarItem::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && !toolTip_) {
        auto* button = qobject_cast<QToolButton*>(watched);
        if (button != nullptr && button->defaultAction() == this) return true;  // none, not the label
    }
    return QAction::eventFilter(watched, event);
}

QString LocalizableToolBarItem::translation(const std::optional<QString>& key,
                                            const std::optional<QString>& original) const {
    return Localizable::text(key.value_or(original.value_or(QString())), table_);
}

void LocalizableToolBarItem::localizeValues() {
    // A text with neither a key nor an original is left as it is.
    if (labelKey_ || originalLabel_) setLabel(translation(labelKey_, originalLabel_));
    if (paletteLabelKey_ || originalPaletteLabel_) setPaletteLabel(translation(paletteLabelKey_, originalPaletteLabel_));
    if (toolTipKey_ || originalToolTip_) setItemToolTip(translation(toolTipKey_, originalToolTip_));
}

}  // namespace tavrin
