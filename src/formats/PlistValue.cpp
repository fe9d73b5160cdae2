/*
 * Prints integers from their stored bits and looks up dictionary entries by key.
 */
#include "formats/PlistValue.h"

namespace tavrin {

QString PlistValue::Integer::text() const {
    return negative ? QString::number(qint64(bits)) : QString::number(quint64(bits));
}

const PlistValue* PlistValue::find(const QString& key) const {
    const Dictionary* entries = as<Dictionary>();
    if (!entries) return nullptr;
    // Searching from the back makes the last duplicate the first match.
    for (auto entry = entries->rbegin(); entry != entries->rend(); ++entry) {
        if (entry->first == key) return &entry->second;
    }
    return nullptr;
}

}  // namespace tavrin
