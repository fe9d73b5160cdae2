/*
 * Renders a property-list value as text by visiting its variant and recursing into lists and
 * dictionaries with a depth count. The public overload for values starts that count at 0. The one
 * for string lists shares the quoting but needs no depth, since its items hold nothing further.
 */
#include "formats/PlistDescription.h"

#include "utilities/Overloaded.h"

namespace tavrin {

namespace PlistDescription {
namespace {

QString quoted(const QString& text) { return '"' + text + '"'; }

QString describe(const PlistValue& value, int depth) {
    // Containers at depths 0 to 99 are written out and one at depth 100 becomes the marker. Only
    // the two container branches look at this, so a text or number at depth 100 still prints.
    const bool tooDeep = depth >= PlistValue::maximumDepth;
    return std::visit(
        Overloaded{
            [](const QString& text) { return quoted(text); },
            [](const PlistValue::Integer& number) { return number.text(); },
            [](double number) { return QString::number(number); },
            [](bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); },
            [](const PlistValue::Date&) { return QStringLiteral("<date>"); },
            [](const QByteArray&) { return QStringLiteral("<data>"); },
            [](const PlistValue::Uid&) { return QStringLiteral("<uid>"); },
            [&](const PlistValue::Array& items) {
                if (tooDeep) return QStringLiteral("<too deep>");
                QStringList texts;
                for (const PlistValue& item : items) texts << describe(item, depth + 1);
                return '[' + texts.join(", ") + ']';
            },
            [&](const PlistValue::Dictionary& entries) {
                if (tooDeep) return QStringLiteral("<too deep>");
                // The colon tells an empty dictionary from an empty list, which prints as [].
                if (entries.empty()) return QStringLiteral("[:]");
                QStringList texts;
                for (const auto& [key, item] : entries) texts << quoted(key) + ": " + describe(item, depth + 1);
                return '[' + texts.join(", ") + ']';
            },
        },
        value.value());
}

}  // namespace

QString describe(const PlistValue& value) { return describe(value, 0); }

QString describe(const QStringList& texts) {
    QStringList items;
    for (const QString& text : texts) items << quoted(text);
    return '[' + items.join(", ") + ']';
}

}  // namespace PlistDescription

}  // namespace tavrin
