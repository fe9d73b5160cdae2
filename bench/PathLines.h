#pragma once

// The list of items a benchmark driver is given: a file holding one POSIX path per line.
#include <QFile>

#include <string>
#include <vector>

#include "files/FileSystems.h"
#include "files/Path.h"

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

// The items the lines name, on the application's file system.
inline std::vector<Path> pathsOf(const std::vector<std::string>& lines) {
    std::vector<Path> paths;
    paths.reserve(lines.size());
    for (const std::string& line : lines) paths.emplace_back(FileSystems::defaultFileSystem(), Path::fileUrl(line));
    return paths;
}

}  // namespace tavrin::bench
