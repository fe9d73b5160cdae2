/*
 * Pins the raw numbers of the editable fields and of the timestamp types, and checks that numbers
 * outside each range convert to nullopt.
 */
#include <gtest/gtest.h>

#include "info_window/EditableField.h"
#include "info_window/TimestampType.h"

using namespace tavrin;
using namespace tavrin::info;

TEST(EditableField, RawValuesOneToEighteenAreTheOnlyFields) {
    EXPECT_EQ(editableFieldFromRaw(0), std::nullopt);
    EXPECT_EQ(editableFieldFromRaw(1), EditableField::name);
    EXPECT_EQ(editableFieldFromRaw(11), EditableField::accessed);
    EXPECT_EQ(editableFieldFromRaw(18), EditableField::creatorCode);
    EXPECT_EQ(editableFieldFromRaw(19), std::nullopt);
    // Goes there and back for each number, so a gap or a duplicate within the range would show.
    for (int raw = 1; raw <= 18; ++raw) EXPECT_EQ(rawValue(*editableFieldFromRaw(raw)), raw);
    EXPECT_EQ(caseName(EditableField::typeCode), QStringLiteral("typeCode"));
    EXPECT_EQ(caseName(EditableField::globalPermissions), QStringLiteral("globalPermissions"));
}

TEST(TimestampType, DateFieldsMapToTheirTimestampsAndOtherNumbersToNone) {
    // A date field's number less 9 is its timestamp's number: accessed is 11, which gives 2.
    EXPECT_EQ(timestampTypeFromRaw(rawValue(EditableField::created) - 9), TimestampType::Creation);
    EXPECT_EQ(timestampTypeFromRaw(rawValue(EditableField::modified) - 9), TimestampType::Modified);
    EXPECT_EQ(timestampTypeFromRaw(rawValue(EditableField::accessed) - 9), TimestampType::Accessed);
    // Tested by its number, since none of the three date fields leads to it.
    EXPECT_EQ(timestampTypeFromRaw(3), TimestampType::LastBackup);
    EXPECT_EQ(timestampTypeFromRaw(-1), std::nullopt);
    EXPECT_EQ(timestampTypeFromRaw(4), std::nullopt);
}
