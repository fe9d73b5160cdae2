#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {
class UserDefaults;
}

namespace tavrin::find {

// The names searched for before, most recent first, kept in the user defaults under
// "find-name-history" (an array of texts, without a length limit). Each name row reads it when it
// is made and again as it records a name, so that two open windows never drop each other's names.
class NameHistory {
public:
    static const QString key;

    // Reads the text entries of the setting in order; anything else in it is skipped.
    explicit NameHistory(UserDefaults& defaults);

    const QStringList& entries() const { return entries_; }
    void setEntries(QStringList entries);

    // Puts the name typed (its empty lines left out) in front of the names saved by now (by any
    // find window) and of this list, and drops later copies; the list becomes what was saved.
    void record(const QString& typed);

    int count() const { return int(entries_.size()); }
    std::optional<QString> at(int index) const;
    // The first entry that begins with `typed` (characters compared exactly), or none.
    std::optional<QString> completion(const QString& typed) const;

private:
    UserDefaults& defaults_;
    QStringList entries_;
};

}  // namespace tavrin::find
