/*
 * Checks how the General pane's settings travel between stored text, pop-up items and the settings
 * file. Text is mapped to an item index, the item list maps that index back to a value, and save
 * writes the values as their raw text. Absent or unknown text falls back to item 0.
 */
#include <gtest/gtest.h>

#include "app/AppPreferences.h"
#include "platform/UserDefaults.h"
#include "preferences_window/GeneralPreferences.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::preferences;

TEST(GeneralPreferences, StoredTextsSelectTheirItemsAndItemsGiveBackTheirValues) {
    const struct {
        std::optional<QString> stored;
        int startupItem;
    } startups[] = {
        {std::nullopt, 0},
        {"none", 0},
        {"newList", 2},
        {"find", 3},
        {"Find", 0},
        {"", 0},
        {"list", 0},
    };
    for (const auto& c : startups) {
        SCOPED_TRACE(c.stored.value_or("absent").toStdString());
        const int item = GeneralPreferences::startupActionItem(c.stored);
        EXPECT_EQ(item, c.startupItem);
        // Every item a stored value selects gives that value back, so Save stores what was shown.
        const auto value = GeneralPreferences::startupActionItems()[size_t(item)];
        ASSERT_TRUE(value);
        // The match is exact: "Find" with a capital is no startup action, so it takes the second
        // branch and has to read as none.
        if (c.stored && StartupAction::fromRawValue(*c.stored)) EXPECT_EQ(value->rawValue(), *c.stored);
        else EXPECT_EQ(*value, StartupAction::none);
    }

    LogCapture log;
    const struct {
        std::optional<QString> stored;
        int dropItem;
        bool warned;  // an action that exists but is not offered
    } drops[] = {
        {std::nullopt, 0, false},
        {"info", 0, false},
        {"list", 1, false},
        {"rename", 3, false},
        {"Info", 0, false},
        {"paste", 0, false},
        {"move", 0, true},
        {"copy", 0, true},
        {"group", 0, true},
        {"alias", 0, true},
        {"similar", 0, true},
        {"ask", 0, true},
    };
    for (const auto& c : drops) {
        const std::string label = c.stored.value_or("absent").toStdString();
        SCOPED_TRACE(label);
        // Emptied in each round, so the comparison below sees what this one lookup logged.
        log.clear();
        const int item = GeneralPreferences::dropActionItem(c.stored);
        EXPECT_EQ(item, c.dropItem);
        // The whole list is compared: "move" must log one line, while an unknown text such as
        // "paste" must fall back silently.
        EXPECT_EQ(log.messages(), c.warned ? std::vector<std::string>{"unsupported default action: " + label}
                                           : std::vector<std::string>{});
        const auto value = GeneralPreferences::dropActionItems()[size_t(item)];
        ASSERT_TRUE(value);
        // Item 0 is also the fallback, so its value cannot be compared with the stored text:
        // "move" selects it and gives back info.
        if (item != 0) EXPECT_EQ(value->rawValue(), *c.stored);
        else EXPECT_EQ(*value, DropAction::info);
    }
    // The items without a value are the separators.
    EXPECT_FALSE(GeneralPreferences::startupActionItems()[1]);
    EXPECT_FALSE(GeneralPreferences::dropActionItems()[2]);
}

TEST(GeneralPreferences, SavingStoresTheRawValuesAsTextsAndReportsAFileThatCannotBeWritten) {
    TempDir dir;
    LogCapture log;
    const QString path = QString::fromStdString(dir.file("Tavrin.conf"));
    {
        // The inner scope ends this object before the file is read again, so the values checked
        // below come from the file and not from memory.
        UserDefaults defaults(path);
        // save returns an error code, which is false on success.
        EXPECT_FALSE(GeneralPreferences::save(defaults, StartupAction::find, DropAction::rename));
        EXPECT_FALSE(GeneralPreferences::save(defaults, std::nullopt, DropAction::list));  // nothing chosen: kept
    }
    UserDefaults reread(path);
    // Still "find" from the first call, while the drop action went from "rename" to "list" with
    // the second.
    EXPECT_EQ(reread.value(AppPreferences::startupAction), QVariant("find"));
    EXPECT_EQ(reread.value(AppPreferences::dropAction), QVariant("list"));
    EXPECT_TRUE(log.contains("saving startup action: find"));
    EXPECT_TRUE(log.contains("saving drop action: rename"));

    // A settings file whose folder is a file cannot be written, whoever runs the test.
    dir.write("blocked", "a file");
    UserDefaults blocked(QString::fromStdString(dir.file("blocked/Tavrin.conf")));
    const std::error_code error = GeneralPreferences::save(blocked, StartupAction::newList, DropAction::info);
    EXPECT_TRUE(error);
    // Asked of the same object that failed to write, so a new value left behind in memory would
    // show here.
    EXPECT_EQ(blocked.string(AppPreferences::startupAction), std::nullopt) << "what was not written is not kept";
}
