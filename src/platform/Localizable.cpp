/*
 * Looks texts up through Qt's translation, with the table as context and the key as source text;
 * Qt returns the key itself when it finds no translation.
 */
#include "platform/Localizable.h"

#include <QCoreApplication>

namespace tavrin {

namespace Localizable {

QString text(const char* key, const char* table) { return QCoreApplication::translate(table, key); }

QString text(const QString& key, const QString& table) {
    // Named locals keep the bytes alive through the call.
    const QByteArray k = key.toUtf8();
    const QByteArray t = table.toUtf8();
    return QCoreApplication::translate(t.constData(), k.constData());
}

QString text(const QString& key, const std::optional<QString>& table) {
    return text(key, table.value_or(QString::fromLatin1(defaultTable)));
}

}  // namespace Localizable

}  // namespace tavrin
