#pragma once

#include <QLabel>

#include <optional>

#include "controls/InterfaceFile.h"

namespace tavrin {

// A label that translates its own text through a string table ("Localizable" unless it names
// one), using its key or else its current text.
class LocalizedTextField : public QLabel, public AwakeFromInterfaceFile {
    Q_OBJECT
    Q_PROPERTY(QString table READ tableProperty WRITE setTableProperty)
    Q_PROPERTY(QString key READ keyProperty WRITE setKeyProperty)

public:
    explicit LocalizedTextField(QWidget* parent = nullptr);

    const std::optional<QString>& table() const { return table_; }
    // Setting no table leaves the text as it is.
    void setTable(std::optional<QString> table);
    const std::optional<QString>& key() const { return key_; }
    void setKey(std::optional<QString> key);

    void awakeFromInterfaceFile() override;

private:
    void localize();
    QString tableProperty() const { return table_.value_or(QString()); }
    void setTableProperty(const QString& table) { setTable(table); }
    QString keyProperty() const { return key_.value_or(QString()); }
    void setKeyProperty(const QString& key) { setKey(key); }

    std::optional<QString> table_;
    std::optional<QString> key_;
};

}  // namespace tavrin
