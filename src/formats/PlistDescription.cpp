#include "formats/PlistDescription.h"

#include <cstdlib>

namespace tavrin {

namespace PlistDescription {
namespace {

QString quoted(const QString& text) { return '"' + text + '"'; }

QString takeString(char* text) {
    const QString result = QString::fromUtf8(text ? text : "");
    std::free(text);
    return result;
}

QString describeArray(plist_t node) {
    QStringList items;
    const uint32_t size = plist_array_get_size(node);
    for (uint32_t i = 0; i < size; ++i) items << describe(plist_array_get_item(node, i));
    return '[' + items.join(", ") + ']';
}

QString describeDictionary(plist_t node) {
    QStringList items;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    while (iterator) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iterator, &key, &value);
        if (!key) break;
        items << quoted(takeString(key)) + ": " + describe(value);
    }
    std::free(iterator);
    return items.isEmpty() ? QStringLiteral("[:]") : '[' + items.join(", ") + ']';
}

}  // namespace

QString describe(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_ARRAY: return describeArray(node);
    case PLIST_DICT: return describeDictionary(node);
    case PLIST_STRING:
    case PLIST_KEY: {
        char* text = nullptr;
        if (plist_get_node_type(node) == PLIST_STRING) plist_get_string_val(node, &text);
        else plist_get_key_val(node, &text);
        return quoted(takeString(text));
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return QString::number(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return QString::number(value);
    }
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value ? QStringLiteral("true") : QStringLiteral("false");
    }
    case PLIST_DATE: return QStringLiteral("<date>");
    case PLIST_DATA: return QStringLiteral("<data>");
    case PLIST_UID: return QStringLiteral("<uid>");
    default: return QStringLiteral("<none>");
    }
}

QString describe(const QStringList& texts) {
    QStringList items;
    for (const QString& text : texts) items << quoted(text);
    return '[' + items.join(", ") + ']';
}

}  // namespace PlistDescription

}  // namespace tavrin
