#pragma once

#include <QByteArray>
#include <QDateTime>

#include <string>

namespace tavrin {

// The ".trashinfo" text that tells where a trashed item came from and when it was trashed.
namespace TrashInfo {

// `originalPath` is absolute for the home trash, or relative to the volume's top directory for a
// top-directory trash; its bytes are written percent-encoded (also those that are not UTF-8), "/"
// kept, and `deletionDate` in local time.
QByteArray contents(const std::string& originalPath, const QDateTime& deletionDate);

}  // namespace TrashInfo

}  // namespace tavrin
