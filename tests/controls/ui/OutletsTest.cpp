/*
 * Tests finding a control by object name and type, checking its tag property against an expected
 * number, and working out the tag of a combo box item. Lookups and tag checks that should fail go
 * through expectReported, which expects one log line or a death depending on the build; those that
 * should succeed must log nothing.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include <functional>

#include "controls/Outlets.h"
#include "support/LogCapture.h"

using namespace tavrin;

namespace {

// A missing outlet or a tag the file and the table disagree about stops a debug build; a release
// build logs it once and goes on.
void expectReported(const std::function<void()>& action, const std::string& logged) {
#ifdef QT_NO_DEBUG
    LogCapture log;
    action();
    EXPECT_EQ(log.count(logged), 1u) << logged;
#else
    // The death test runs the action in a child process, so its effects do not reach this one. The
    // text in logged is compared only in the other branch.
    EXPECT_DEATH(action(), "");
#endif
}

}  // namespace

TEST(Outlets, FindAnswersTheNamedObjectAndReportsAMissingOne) {
    QWidget window;
    auto* label = new QLabel(&window);
    label->setObjectName("countLabel");
    {
        LogCapture log;
        EXPECT_EQ(Outlets::find<QLabel>(&window, "countLabel"), label);
        EXPECT_TRUE(log.lines().empty());
    }
    expectReported([&] { EXPECT_EQ(Outlets::find<QLabel>(&window, "countLabl"), nullptr); },
                   "missing outlet. name=countLabl type=QLabel");
    // The right name with the wrong class is missing too.
    expectReported([&] { EXPECT_EQ(Outlets::find<QComboBox>(&window, "countLabel"), nullptr); },
                   "missing outlet. name=countLabel type=QComboBox");
}

TEST(Outlets, CheckTagHoldsTheTableToTheFilesTags) {
    QLabel field;
    field.setObjectName("prefixField");
    field.setProperty("tag", 2);
    {
        LogCapture log;
        EXPECT_TRUE(Outlets::checkTag(field, 2));
        EXPECT_TRUE(log.lines().empty());
    }
    expectReported([&] { EXPECT_FALSE(Outlets::checkTag(field, 3)); },
                   "control tag differs from its controller's table. control=QLabel prefixField tag=2 expected=3");
    QLabel untagged;
    // Zero is the telling value here: a missing property read as a number would also give 0 and
    // seem to match.
    expectReported([&] { EXPECT_FALSE(Outlets::checkTag(untagged, 0)); }, "tag=none expected=0");
}

TEST(Outlets, ItemTagComesFromTheItemTagsListOrThePosition) {
    QComboBox plain;
    plain.addItems({"a", "b", "c"});
    QComboBox tagged;
    tagged.addItems({"a", "b", "c"});
    tagged.setProperty("itemTags", QStringList{"5", "x"});
    // Without a list the position is the tag, so index 1 gives 1, and -1 and 3 lie outside the
    // three items. With the list "5", "x", index 0 gives 5; index 2 is a real item but has no
    // entry, and it does not fall back on its position.
    const struct {
        const QComboBox* popup;
        int index;
        std::optional<int> tag;
    } cases[] = {
        {&plain, 1, 1}, {&plain, -1, std::nullopt}, {&plain, 3, std::nullopt}, {&tagged, 0, 5}, {&tagged, 1, std::nullopt},  // not a number
        {&tagged, 2, std::nullopt},                                                                                          // past the list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.popup == &plain ? "plain " : "tagged ") + std::to_string(c.index));
        EXPECT_EQ(Outlets::itemTag(*c.popup, c.index), c.tag);
    }
}
