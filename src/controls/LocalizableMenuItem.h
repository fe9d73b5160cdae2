#pragma once

#include <QAction>

#include <optional>

#include "controls/InterfaceFile.h"

namespace tavrin {

// A menu item that translates its own title through a string table ("Localizable" unless it names
// one), using its key or else the title it had when its interface file loaded.
class LocalizableMenuItem : public QAction, public AwakeFromInterfaceFile {
    Q_OBJECT
    Q_PROPERTY(QString table READ tableProperty WRITE setTableProperty)
    Q_PROPERTY(QString key READ keyProperty WRITE setKeyProperty)

public:
    explicit LocalizableMenuItem(QObject* parent = nullptr);
    LocalizableMenuItem(const QString& title, QObject* parent = nullptr);

    const std::optional<QString>& table() const { return table_; }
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

    std::optional<QString> originalTitle_;
    std::optional<QString> table_;
    std::optional<QString> key_;
};

}  // namespace tavrin
