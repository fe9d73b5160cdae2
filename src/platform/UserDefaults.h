#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

class QSettings;

namespace tavrin {

// The user-defaults domain: one INI file in $XDG_CONFIG_HOME/org.tavrin.Tavrin/, keys as the
// system names them. Values read back as the types they were written with.
class UserDefaults {
public:
    explicit UserDefaults(const QString& iniPath);
    ~UserDefaults();

    // The application's domain. Tests point it at a file of their own with `setStandardPath`.
    static UserDefaults& standard();
    static void setStandardPath(const QString& iniPath);
    static QString defaultPath();

    bool contains(const QString& key) const;
    QVariant value(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;
    // None unless the value was stored as data: a text or a number under the key counts as missing.
    std::optional<QByteArray> data(const QString& key) const;
    std::optional<QStringList> stringArray(const QString& key) const;

    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    // Writes what was set to the file; answers why it could not be written.
    std::error_code synchronize();
    // Sets the values and writes them to the file. When that fails, answers why and puts the
    // values back as they were, so that what this domain answers is what the file holds.
    std::error_code store(const std::vector<std::pair<QString, QVariant>>& values);
    QString path() const;

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace tavrin
