/*
 * Keeps settings in an INI file through QSettings; the typed readers turn its loosely typed values
 * into optionals, with nullopt for a missing key. synchronize() forces pending changes out and
 * turns a failed status into an error code. store() builds on it: it remembers the earlier values
 * and puts them back when the write fails. One shared instance, held behind a mutex, is created on
 * first use or replaced to point at another file.
 */
#include "platform/UserDefaults.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <mutex>

#include "platform/AppIdentity.h"

namespace tavrin {

namespace {
// Guards creating and replacing the shared pointer only; calls on the object that standard()
// returns run outside this lock.
std::mutex standardMutex;
std::unique_ptr<UserDefaults> standardInstance;

// The failures QSettings reports after writing, as errors.
class SettingsFileCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "settings file"; }
    std::string message(int status) const override {
        switch (status) {
        case QSettings::AccessError: return "the settings file could not be written";
        case QSettings::FormatError: return "the settings file is not in the expected format";
        default: return "unknown settings file error";
        }
    }
};

const std::error_category& settingsFileCategory() {
    // Error categories compare by address, so every code must refer to this one instance.
    static const SettingsFileCategory category;
    return category;
}
}  // namespace

UserDefaults::UserDefaults(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

// Defined here because QSettings is only forward-declared in the header, and unique_ptr needs the
// complete type to delete it.
UserDefaults::~UserDefaults() = default;

QString UserDefaults::defaultPath() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty()) config = QDir::homePath() + "/.config";
    return config + "/" + AppIdentity::identifier + "/" + AppIdentity::name + ".conf";
}

UserDefaults& UserDefaults::standard() {
    std::lock_guard lock(standardMutex);
    if (!standardInstance) standardInstance = std::make_unique<UserDefaults>(defaultPath());
    return *standardInstance;
}

// Destroys the previous instance, so a reference obtained earlier from standard() must not be used
// after this call.
void UserDefaults::setStandardPath(const QString& iniPath) {
    std::lock_guard lock(standardMutex);
    standardInstance = std::make_unique<UserDefaults>(iniPath);
}

bool UserDefaults::contains(const QString& key) const { return settings_->contains(key); }

QVariant UserDefaults::value(const QString& key) const { return settings_->value(key); }

std::optional<QString> UserDefaults::string(const QString& key) const {
    const QVariant v = settings_->value(key);
    if (!v.isValid() || !v.canConvert<QString>()) return std::nullopt;
    return v.toString();
}

std::optional<bool> UserDefaults::boolean(const QString& key) const {
    const QVariant v = settings_->value(key);
    if (!v.isValid()) return std::nullopt;
    // INI files keep every scalar as text; accept what QSettings itself writes for a Boolean.
    const QString text = v.toString().trimmed().toLower();
    if (text == "true" || text == "1" || text == "yes") return true;
    if (text == "false" || text == "0" || text == "no") return false;
    // Other text, such as "2", is neither true nor false and reads like a missing value.
    return std::nullopt;
}

std::optional<QByteArray> UserDefaults::data(const QString& key) const {
    const QVariant v = settings_->value(key);
    // Data is what was written as data ("@ByteArray(...)" in the file); a text is another type.
    if (v.typeId() != QMetaType::QByteArray) return std::nullopt;
    return v.toByteArray();
}

std::optional<QStringList> UserDefaults::stringArray(const QString& key) const {
    const QVariant v = settings_->value(key);
    if (!v.isValid()) return std::nullopt;
    // A single text converts to a list of one element.
    return v.toStringList();
}

void UserDefaults::setValue(const QString& key, const QVariant& value) { settings_->setValue(key, value); }

void UserDefaults::remove(const QString& key) { settings_->remove(key); }

std::error_code UserDefaults::synchronize() {
    settings_->sync();
    const QSettings::Status status = settings_->status();
    if (status == QSettings::NoError) return {};
    // QSettings keeps its first error for good: a fresh one for the file reports the next write.
    settings_ = std::make_unique<QSettings>(settings_->fileName(), QSettings::IniFormat);
    return {int(status), settingsFileCategory()};
}

std::error_code UserDefaults::store(const std::vector<std::pair<QString, QVariant>>& values) {
    std::vector<std::pair<QString, QVariant>> before;
    for (const auto& [key, value] : values) {
        // The old value must be read before setValue replaces it; an absent key is recorded as an
        // invalid QVariant.
        before.emplace_back(key, settings_->value(key));
        settings_->setValue(key, value);
    }
    const std::error_code error = synchronize();
    if (!error) return error;
    for (const auto& [key, value] : before) {
        // After the failed write, settings_ is already the fresh object made by synchronize(), so
        // the old values go into that one. A key that was absent before is removed rather than
        // stored as an empty value.
        if (value.isValid()) settings_->setValue(key, value);
        else settings_->remove(key);
    }
    return error;
}

QString UserDefaults::path() const { return settings_->fileName(); }

}  // namespace tavrin
