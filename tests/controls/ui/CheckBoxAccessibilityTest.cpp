/*
 * Drives check boxes the way a screen reader would, through the QAccessibleActionInterface that
 * actionsOf fetches for a box. A plain QCheckBox must treat the toggle and press actions as
 * clicks, while an ImmutableButton must offer neither action and ignore both them and click(), yet
 * still follow setChecked. Each test calls CheckBoxAccessibility::install before it asks for an
 * interface.
 */
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <gtest/gtest.h>

#include "controls/CheckBoxAccessibility.h"
#include "controls/ImmutableButton.h"

using namespace tavrin;

namespace {

// Installed before the box is made, as the application does; the box is polished as showing it would.
QAccessibleActionInterface* actionsOf(QCheckBox& box) {
    box.ensurePolished();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    return accessible ? accessible->actionInterface() : nullptr;
}

}  // namespace

// A screen reader's Toggle and Press are a user's clicks: the window hears of them as of the mouse.
TEST(CheckBoxAccessibility, ToggleAndPressOfAUserCheckBoxAreClicks) {
    CheckBoxAccessibility::install();
    for (const QString& action : {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()}) {
        QCheckBox box(QStringLiteral("&Invisible"));
        int clicks = 0;
        // The weights tell the direction as well as the number: one click that turns the box on
        // gives 1, one that turns it off gives 100, and a doubled signal gives 2 or 101.
        QObject::connect(&box, &QCheckBox::clicked, [&](bool on) { clicks += on ? 1 : 100; });
        QAccessibleActionInterface* actions = actionsOf(box);
        ASSERT_NE(actions, nullptr);
        EXPECT_TRUE(actions->actionNames().contains(action));
        actions->doAction(action);
        EXPECT_TRUE(box.isChecked()) << action.toStdString();
        EXPECT_EQ(clicks, 1) << action.toStdString();
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(&box)->state().checked);
        // The ampersand only marks the mnemonic, so it must not be read out as part of the name.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Name), QStringLiteral("Invisible"));
    }
}

TEST(CheckBoxAccessibility, AProgramOnlyBoxRefusesEveryActionAndClick) {
    CheckBoxAccessibility::install();
    ImmutableButton box;
    box.setText(QStringLiteral("Alias"));
    int signals = 0;
    QObject::connect(&box, &QCheckBox::toggled, [&] { ++signals; });
    QAccessibleActionInterface* actions = actionsOf(box);
    ASSERT_NE(actions, nullptr);
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Called although neither name is listed, since a client can ask for an action without looking
    // it up first.
    actions->doAction(QAccessibleActionInterface::toggleAction());
    actions->doAction(QAccessibleActionInterface::pressAction());
    box.click();
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(signals, 0);
    box.setChecked(true);  // the program still sets it
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&box)->state().checked);
}
