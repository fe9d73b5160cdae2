#include <gtest/gtest.h>

#include "platform/UserDefaults.h"
#include "support/TempDir.h"

using namespace tavrin;

TEST(UserDefaults, KeepsTypedValuesAcrossInstances) {
    TempDir dir;
    const QString path = QString::fromStdString(dir.file("Tavrin.conf"));
    {
        UserDefaults defaults(path);
        defaults.setValue("startupAction", "list");
        defaults.setValue("debugLogs", true);
        defaults.setValue("dropkeys", QByteArray("{\"a\":1}"));
        defaults.setValue("find-name-history", QStringList{"b", "a"});
        defaults.synchronize();
    }
    UserDefaults defaults(path);
    EXPECT_EQ(defaults.string("startupAction"), "list");
    EXPECT_EQ(defaults.boolean("debugLogs"), true);
    EXPECT_EQ(defaults.data("dropkeys"), QByteArray("{\"a\":1}"));
    EXPECT_EQ(defaults.stringArray("find-name-history"), (QStringList{"b", "a"}));
    EXPECT_FALSE(defaults.string("dropAction").has_value());
    EXPECT_FALSE(defaults.boolean("startupAction").has_value());
}
