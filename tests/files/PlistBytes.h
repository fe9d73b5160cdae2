#pragma once

#include <QByteArray>
#include <QStringList>

#include <plist/plist.h>

#include <cstdlib>

namespace tavrin {

// Binary property lists built with the same library Macs' files are read with.
inline QByteArray binaryPlist(plist_t node) {
    char* data = nullptr;
    uint32_t length = 0;
    plist_to_bin(node, &data, &length);
    QByteArray bytes(data, qsizetype(length));
    std::free(data);
    plist_free(node);
    return bytes;
}

inline QByteArray binaryPlistOfTexts(const QStringList& texts) {
    plist_t array = plist_new_array();
    for (const QString& text : texts) plist_array_append_item(array, plist_new_string(text.toUtf8().constData()));
    return binaryPlist(array);
}

}  // namespace tavrin
