#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// User-visible texts, looked up in a string table with the English text as key and default.
namespace Localizable {
inline constexpr const char* defaultTable = "Localizable";

QString text(const char* key, const char* table = defaultTable);
QString text(const QString& key, const QString& table = QString::fromLatin1(defaultTable));
// The table a control names, or "Localizable" when it names none.
QString text(const QString& key, const std::optional<QString>& table);
}  // namespace Localizable

}  // namespace tavrin
