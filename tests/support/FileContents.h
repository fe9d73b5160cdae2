#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

namespace tavrin {

// The file's bytes; empty when it cannot be read.
inline QByteArray fileContents(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace tavrin
