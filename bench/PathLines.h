#pragma once

// The list of items a benchmark driver is given (a file holding one POSIX path per line), and the
// line it prints for each row it built.
#include <QFile>

#include <cstdio>

#include <string>
#include <string_view>
#include <vector>

#include "files/FileSystems.h"
#include "files/Path.h"
#include "list_window/PathListItem.h"

namespace tavrin::bench {

// The lines of the file, as bytes; none when it cannot be read.
inline std::vector<std::string> linesOf(const char* file) {
    QFile input(QString::fromLocal8Bit(file));
    std::vector<std::string> lines;
    if (!input.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& line : input.readAll().split('\n')) {
        if (!line.isEmpty()) lines.push_back(line.toStdString());
    }
    return lines;
}

// The items the lines name, on the application's file system, made from their bytes as a search
// makes its hits.
inline std::vector<Path> pathsOf(const std::vector<std::string>& lines) {
    std::vector<Path> paths;
    paths.reserve(lines.size());
    for (const std::string& line : lines) paths.emplace_back(FileSystems::defaultFileSystem(), std::string_view(line), false);
    return paths;
}

// "<size> <modified, whole seconds since 1970> <name>", as find -printf '%s %T@ %f' gives it once
// its seconds are cut to whole ones; a folder's size, which a row does not keep, as "-".
inline void printRow(const list::PathListItem& row) {
    const long long modified = row.lastModifiedDate() ? row.lastModifiedDate()->toSecsSinceEpoch() : -1;
    const QByteArray name = row.name().toUtf8();
    if (row.byteCount() >= 0) {
        std::printf("%lld %lld %s\n", static_cast<long long>(row.byteCount()), modified, name.constData());
    } else {
        std::printf("- %lld %s\n", modified, name.constData());
    }
}

}  // namespace tavrin::bench
