#pragma once

#include <QAction>

#include <optional>

#include "controls/InterfaceFile.h"

namespace tavrin {

// A toolbar item that translates its label, palette label and tool tip through a string table
// ("Localizable" unless it names one), each from its own key or else the text it had when its
// interface file loaded. Qt shows no palette label; the item keeps one all the same. The tool tip
// is the item's own, given with `setItemToolTip` or the usual `setToolTip` (as uic writes it):
// unlike QAction's, an absent one stays absent, and the item's toolbar button shows none, instead
// of repeating the label.
class LocalizableToolBarItem : public QAction, public AwakeFromInterfaceFile {
    Q_OBJECT
    Q_PROPERTY(QString table READ tableProperty WRITE setTableProperty)
    Q_PROPERTY(QString labelKey READ labelKeyProperty WRITE setLabelKeyProperty)
    Q_PROPERTY(QString paletteLabelKey READ paletteLabelKeyProperty WRITE setPaletteLabelKeyProperty)
    Q_PROPERTY(QString toolTipKey READ toolTipKeyProperty WRITE setToolTipKeyProperty)

public:
    explicit LocalizableToolBarItem(QObject* parent = nullptr);

    QString label() const { return text(); }
    void setLabel(const QString& label) { setText(label); }
    const std::optional<QString>& paletteLabel() const { return paletteLabel_; }
    void setPaletteLabel(std::optional<QString> label) { paletteLabel_ = std::move(label); }
    const std::optional<QString>& itemToolTip() const { return toolTip_; }
    void setItemToolTip(std::optional<QString> toolTip);

    const std::optional<QString>& table() const { return table_; }
    void setTable(std::optional<QString> table);
    void setLabelKey(std::optional<QString> key);
    void setPaletteLabelKey(std::optional<QString> key);
    void setToolTipKey(std::optional<QString> key);

    void awakeFromInterfaceFile() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches the toolbar buttons made for the item, so that they show no tool tip while it has none.
    void watchButtons();

    QString translation(const std::optional<QString>& key, const std::optional<QString>& original) const;
    void localizeValues();

    QString tableProperty() const { return table_.value_or(QString()); }
    void setTableProperty(const QString& table) { setTable(table); }
    QString labelKeyProperty() const { return labelKey_.value_or(QString()); }
    void setLabelKeyProperty(const QString& key) { setLabelKey(key); }
    QString paletteLabelKeyProperty() const { return paletteLabelKey_.value_or(QString()); }
    void setPaletteLabelKeyProperty(const QString& key) { setPaletteLabelKey(key); }
    QString toolTipKeyProperty() const { return toolTipKey_.value_or(QString()); }
    void setToolTipKeyProperty(const QString& key) { setToolTipKey(key); }

    std::optional<QString> paletteLabel_;
    std::optional<QString> toolTip_;
    std::optional<QString> originalLabel_;
    std::optional<QString> originalPaletteLabel_;
    std::optional<QString> originalToolTip_;
    std::optional<QString> table_;
    std::optional<QString> labelKey_;
    std::optional<QString> paletteLabelKey_;
    std::optional<QString> toolTipKey_;
};

}  // namespace tavrin
