/*
 * Checks that each MenuCommand tried here turns into the matching GlobalCommand alternative and
 * carries its optional item list over unchanged.
 */
#include <gtest/gtest.h>

#include "main_menu/MenuCommand.h"
#include "files/FileSystems.h"

using namespace tavrin;

namespace {

namespace Case = GlobalCommandCase;

TEST(MenuCommand, TranslatesIntoTheGlobalCommandKeepingAbsentAndEmptyListsApart) {
    const Path item(FileSystems::defaultFileSystem(), Path::fileUrl("/tmp/item"));
    // Also checks the kind of command: value() throws if there is no global command, and std::get
    // throws if it is not a List.
    const auto list = [](const MenuCommand& command) { return std::get<Case::List>(command.globalCommand().value()).items; };

    // No list and an empty list must stay different: the first gives nullopt, the second a vector
    // without elements.
    EXPECT_EQ(list(MenuCommand::list()), std::nullopt);
    EXPECT_EQ(list(MenuCommand::list(std::vector<Path>{})), std::vector<Path>{});
    EXPECT_EQ(list(MenuCommand::list(std::vector<Path>{item})), std::vector<Path>{item});

    const auto fileInfo = MenuCommand::fileInfo().globalCommand();
    ASSERT_TRUE(std::holds_alternative<Case::FileInfo>(fileInfo.value()));
    EXPECT_EQ(std::get<Case::FileInfo>(fileInfo.value()).items, std::nullopt);
    const auto finderInfo = MenuCommand::finderInfo().globalCommand();
    ASSERT_TRUE(std::holds_alternative<Case::FinderInfo>(finderInfo.value()));
    EXPECT_EQ(std::get<Case::FinderInfo>(finderInfo.value()).items, std::nullopt);
    EXPECT_TRUE(std::holds_alternative<Case::ShowPreferences>(MenuCommand::preferences().globalCommand().value()));
}

}  // namespace
