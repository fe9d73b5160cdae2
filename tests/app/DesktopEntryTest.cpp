#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <map>

#include "platform/AppIdentity.h"

using namespace tavrin;

namespace {

// The desktop entry the application is installed with, named after the application's identifier
// (the desktop file name it gives Qt).
const QString entryPath =
    QStringLiteral(TAVRIN_FIXTURES "/../../resources/") + AppIdentity::identifier + QStringLiteral(".desktop");

std::map<QString, QString> desktopEntryKeys() {
    std::map<QString, QString> keys;
    QFile file(entryPath);
    if (!file.open(QIODevice::ReadOnly)) return keys;
    bool inEntry = false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.startsWith('[')) inEntry = text == "[Desktop Entry]";
        const qsizetype equals = text.indexOf('=');
        if (inEntry && equals > 0) keys[text.left(equals)] = text.mid(equals + 1);
    }
    return keys;
}

}  // namespace

TEST(DesktopEntry, PassesTheValidator) {
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils)";
    QProcess validate;
    validate.start(validator, {entryPath});
    ASSERT_TRUE(validate.waitForFinished(30000));
    const QString output = QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError());
    EXPECT_EQ(validate.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(output, "") << "not even a hint";
}

TEST(DesktopEntry, StartsTavrinWithTheDroppedFilesAndNamesItsWindowsClass) {
    const auto keys = desktopEntryKeys();
    ASSERT_FALSE(keys.empty()) << entryPath.toStdString();
    EXPECT_EQ(keys.at("Type"), "Application");
    EXPECT_EQ(keys.at("Exec"), "tavrin %F");
    EXPECT_EQ(keys.at("Icon"), AppIdentity::identifier);
    // Qt names the class of an X11 window after the application's name, which main sets to this.
    ASSERT_TRUE(keys.count("StartupWMClass"));
    EXPECT_EQ(keys.at("StartupWMClass"), AppIdentity::name);
}
