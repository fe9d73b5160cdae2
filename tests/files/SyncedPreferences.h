#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavrin {

// Writes a copy of a Mac's synced Finder preferences where the application reads it under
// `configFolder` (the XDG_CONFIG_HOME of the test), holding these tags: name and label number.
inline void writeSyncedTagList(const std::string& configFolder,
                               const std::vector<std::pair<QString, std::optional<int>>>& tags) {
    QString entries;
    for (const auto& [name, label] : tags) {
        entries += "<dict><key>n</key><string>" + name + "</string>";
        if (label) entries += "<key>l</key><integer>" + QString::number(*label) + "</integer>";
        entries += "</dict>";
    }
    const QString folder = QString::fromStdString(configFolder) + "/org.tavrin.Tavrin/SyncedPreferences";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + "/com.apple.finder.plist");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>values</key><dict>"
                "<key>FinderTagDict</key><dict><key>value</key><dict><key>FinderTags</key><array>" +
                entries + "</array></dict></dict></dict></dict></plist>")
                   .toUtf8());
}

}  // namespace tavrin
