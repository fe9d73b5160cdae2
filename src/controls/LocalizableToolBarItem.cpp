#include "controls/LocalizableToolBarItem.h"

#include "platform/Localizable.h"

namespace tavrin {

LocalizableToolBarItem::LocalizableToolBarItem(QObject* parent) : QAction(parent) {}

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
    originalLabel_ = label();
    originalPaletteLabel_ = paletteLabel_;
    originalToolTip_ = toolTip_;
    localizeValues();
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
