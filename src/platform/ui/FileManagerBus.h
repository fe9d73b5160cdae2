#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace tavrin {

// The desktop file manager's session-bus interface "org.freedesktop.FileManager1". Items are sent
// as a typed list of URIs, each Qt's fully encoded form of the item's file URL.
namespace FileManagerBus {

inline constexpr const char* service = "org.freedesktop.FileManager1";
inline constexpr const char* objectPath = "/org/freedesktop/FileManager1";
inline constexpr const char* interface = "org.freedesktop.FileManager1";

// Called on the main thread with none when the file manager answered, else the bus error.
using Reply = std::function<void(const std::optional<QString>& error)>;

// The calls are made on the main thread (from any caller) without waiting for the answer.
void showItems(const QList<QUrl>& items, Reply done);
void showItemProperties(const QList<QUrl>& items, Reply done);

QStringList uris(const QList<QUrl>& items);

}  // namespace FileManagerBus

}  // namespace tavrin
