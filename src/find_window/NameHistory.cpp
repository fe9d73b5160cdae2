#include "find_window/NameHistory.h"

#include <QVariant>

#include "platform/UserDefaults.h"

namespace tavrin::find {

const QString NameHistory::key = QStringLiteral("find-name-history");

namespace {

QStringList textsIn(const QVariant& value) {
    if (!value.isValid()) return {};
    // One text, as the settings file reads back a list that held a single entry.
    if (value.typeId() == QMetaType::QString) return {value.toString()};
    if (value.typeId() == QMetaType::QStringList) return value.toStringList();
    QStringList texts;
    if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant& element : value.toList()) {
            if (element.typeId() == QMetaType::QString) texts << element.toString();
        }
    }
    return texts;
}

}  // namespace

NameHistory::NameHistory(UserDefaults& defaults) : defaults_(defaults), entries_(textsIn(defaults.value(key))) {}

void NameHistory::setEntries(QStringList entries) {
    entries_ = std::move(entries);
    defaults_.setValue(key, entries_);
}

void NameHistory::record(const QString& typed) {
    // The values typed, without the empty lines that are no value: Return leaves one at the end.
    const QString name = typed.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char('\n'));
    if (name.isEmpty()) return;
    // Another find window may have saved names since this one read the list: they are kept, after
    // the new name and before the names only this window still holds.
    QStringList updated{name};
    updated << textsIn(defaults_.value(key)) << entries_;
    updated.removeDuplicates();  // keeps the first of each
    setEntries(std::move(updated));
}

std::optional<QString> NameHistory::at(int index) const {
    if (index < 0 || index >= entries_.size()) return std::nullopt;
    return entries_[index];
}

std::optional<QString> NameHistory::completion(const QString& typed) const {
    for (const QString& entry : entries_) {
        // A text begins with the empty one, so an empty `typed` is answered with the first entry.
        if (entry.startsWith(typed, Qt::CaseSensitive)) return entry;
    }
    return std::nullopt;
}

}  // namespace tavrin::find
