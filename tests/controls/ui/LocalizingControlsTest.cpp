/*
 * Checks the controls that translate their own texts, and a button that takes no input from the
 * user. The fixture installs an in-memory translator with two tables, "Localizable" and "Menus",
 * before each of its tests. The tests then give a control a text, a key or a table, wake it as
 * loading an interface file would, and compare what it shows. The expected texts depend on which
 * table holds which key, so a change to the fixture's map can change the meaning of several tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTranslator>

#include <map>

#include "controls/ImmutableButton.h"
#include "controls/InterfaceFile.h"
#include "controls/LocalizableMenuItem.h"
#include "controls/LocalizableToolBarItem.h"
#include "controls/LocalizedTextField.h"

using namespace tavrin;

namespace {

// Translations held in memory: (table, key) -> text.
class MemoryTranslator : public QTranslator {
public:
    explicit MemoryTranslator(std::map<std::pair<QString, QString>, QString> texts) : texts_(std::move(texts)) {}

    // QTranslator counts as empty while no file is loaded, and installing an empty translator
    // returns false and sends no language change event. The map has to answer instead.
    bool isEmpty() const override { return texts_.empty(); }
    // A null string tells Qt that this translator has nothing, and QCoreApplication::translate()
    // then falls back to the source text. That is how a text outside the map stays as it was.
    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        const auto found = texts_.find({QString::fromUtf8(context), QString::fromUtf8(sourceText)});
        return found == texts_.end() ? QString() : found->second;
    }

private:
    std::map<std::pair<QString, QString>, QString> texts_;
};

// "Rename" stands in both tables with different translations, which shows the table that was
// asked. "rename.key" stands in "Localizable" alone, so with "Menus" it comes back untranslated.
struct LocalizingControls : ::testing::Test {
    MemoryTranslator translator{{
        {{"Localizable", "Rename"}, "Umbenennen"},
        {{"Localizable", "rename.key"}, "Umbenennen…"},
        {{"Menus", "Rename"}, "Neu benennen"},
        {{"Localizable", "Tip"}, "Hinweis"},
        {{"Localizable", "Palette"}, "Palette (de)"},
    }};
    void SetUp() override { QCoreApplication::installTranslator(&translator); }
    // Taken out after each test, so that tests outside the fixture see no translations.
    void TearDown() override { QCoreApplication::removeTranslator(&translator); }
};

}  // namespace

TEST_F(LocalizingControls, MenuItemTranslatesItsKeyOrOriginalTitle) {
    LocalizableMenuItem untranslated("Not in the table");
    untranslated.awakeFromInterfaceFile();
    EXPECT_EQ(untranslated.text(), "Not in the table");

    LocalizableMenuItem item("Rename");
    item.awakeFromInterfaceFile();
    EXPECT_EQ(item.text(), "Umbenennen");
    // The lookup starts from "Rename" and not from the "Umbenennen" now shown. "Menus" has no
    // entry for the latter, so a lookup from the shown text would change nothing.
    item.setTable(QString("Menus"));  // the original title again, in the new table
    EXPECT_EQ(item.text(), "Neu benennen");
    // Without a table the lookup goes back to "Localizable", the only one that holds "rename.key".
    item.setTable(std::nullopt);
    item.setKey(QString("rename.key"));
    EXPECT_EQ(item.text(), "Umbenennen…");

    LocalizableMenuItem beforeLoading("Rename");
    beforeLoading.setTable(QString("Menus"));  // no key and no original yet: nothing happens
    EXPECT_EQ(beforeLoading.text(), "Rename");
    // The table set above still applies. "Menus" has no "rename.key", so the key itself becomes
    // the text.
    beforeLoading.setProperty("key", QString("rename.key"));  // as an interface file sets it
    EXPECT_EQ(beforeLoading.text(), "rename.key");
}

// Covers both ways to a translation: waking translates the text the field already has, while
// setting a key or a table on a field that was not woken takes effect at once.
TEST_F(LocalizingControls, TextFieldTranslatesItsKeyOrCurrentText) {
    LocalizedTextField field;
    field.setText("Rename");
    field.awakeFromInterfaceFile();
    EXPECT_EQ(field.text(), "Umbenennen");

    LocalizedTextField other;
    other.setText("Rename");
    other.setTable(std::nullopt);  // no table: the text stays
    EXPECT_EQ(other.text(), "Rename");
    other.setKey(QString("rename.key"));  // a key with no table uses "Localizable"
    EXPECT_EQ(other.text(), "Umbenennen…");
    other.setTable(QString("Menus"));  // key not in that table: shown as it is
    EXPECT_EQ(other.text(), "rename.key");
}

// QAction::toolTip() answers with the action's text when no tip was set, so absence can only be
// seen through itemToolTip(), which has to stay empty after loading.
TEST_F(LocalizingControls, ToolBarItemKeepsAnAbsentToolTipAbsent) {
    LocalizableToolBarItem item;
    item.setLabel("Rename");
    item.setPaletteLabel(QString("Palette"));
    item.awakeFromInterfaceFile();
    EXPECT_EQ(item.label(), "Umbenennen");
    EXPECT_EQ(item.paletteLabel(), QString("Palette (de)"));
    EXPECT_EQ(item.itemToolTip(), std::nullopt);

    // A key given after loading is looked up at once and reaches both the item's own tip and the
    // one QAction hands out.
    item.setToolTipKey(QString("Tip"));
    EXPECT_EQ(item.itemToolTip(), QString("Hinweis"));
    EXPECT_EQ(item.toolTip(), "Hinweis");

    // The label is looked up again from its original "Rename". The key set next replaces that
    // original, and as "Menus" does not hold it, it is shown as it is.
    item.setTable(QString("Menus"));
    EXPECT_EQ(item.label(), "Neu benennen");
    item.setLabelKey(QString("rename.key"));
    EXPECT_EQ(item.label(), "rename.key");
}

// A tip set through QAction must be told apart from the label that QAction::toolTip() gives in its
// place. The second item has a tip without a translation, which must survive as a tip and not be
// taken for an absent one.
TEST_F(LocalizingControls, ToolBarItemTranslatesATipSetTheQtWay) {
    LocalizableToolBarItem item;
    item.setLabel("Rename");
    item.setToolTip("Tip");  // as uic writes it
    item.awakeFromInterfaceFile();
    EXPECT_EQ(item.itemToolTip(), QString("Hinweis"));
    EXPECT_EQ(item.toolTip(), "Hinweis");
    EXPECT_EQ(item.label(), "Umbenennen");

    LocalizableToolBarItem untranslated;
    untranslated.setLabel("Rename");
    untranslated.setToolTip("Not in the table");
    untranslated.awakeFromInterfaceFile();
    EXPECT_EQ(untranslated.itemToolTip(), QString("Not in the table"));
    EXPECT_EQ(untranslated.label(), "Umbenennen") << "the probe leaves the label as it was";
}

TEST_F(LocalizingControls, ToolBarButtonOfAnItemWithoutATipShowsNone) {
    // What the button's tool tip event brings up: none, or the tip's text.
    const auto shownFor = [](QToolButton* button) -> std::optional<QString> {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        // sendEvent() delivers the event before it returns, so the outcome can be read on the next
        // line.
        QApplication::sendEvent(button, &help);
        if (!QToolTip::isVisible()) return std::nullopt;
        return QToolTip::text();
    };
    // A toolbar makes an action's button when the action is added. One round therefore has the
    // buttons in place before the items are woken, the other makes them afterwards, and the tips
    // must come out the same.
    for (const bool addedBeforeLoading : {true, false}) {
        SCOPED_TRACE(addedBeforeLoading);
        QToolBar toolbar;
        auto* silent = new LocalizableToolBarItem(&toolbar);
        silent->setLabel("Rename");
        auto* tipped = new LocalizableToolBarItem(&toolbar);
        tipped->setLabel("Palette");
        tipped->setToolTip("Tip");
        if (addedBeforeLoading) toolbar.addActions({silent, tipped});
        silent->awakeFromInterfaceFile();
        tipped->awakeFromInterfaceFile();
        if (!addedBeforeLoading) toolbar.addActions({silent, tipped});
        toolbar.show();
        auto* silentButton = qobject_cast<QToolButton*>(toolbar.widgetForAction(silent));
        auto* tippedButton = qobject_cast<QToolButton*>(toolbar.widgetForAction(tipped));
        ASSERT_TRUE(silentButton && tippedButton);
        // A user's pointer comes over the button before any tool tip can show.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), silentButton->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(silentButton, &enter);

        EXPECT_EQ(shownFor(silentButton), std::nullopt) << "not the label";
        EXPECT_EQ(shownFor(tippedButton), QString("Hinweis"));
        // The button has already answered once without a tip. One given later must still show, so
        // the earlier absence may not stick.
        silent->setItemToolTip(QString("Given later"));
        EXPECT_EQ(shownFor(silentButton), QString("Given later"));
        QToolTip::hideText();
    }
}

// Neither control is woken by hand. One call on the window has to reach both a child widget and a
// child action, which hang below it through their parent alone.
TEST_F(LocalizingControls, LoadingAWindowWakesEveryControlInIt) {
    QWidget window;
    auto* label = new LocalizedTextField(&window);
    label->setText("Rename");
    auto* item = new LocalizableMenuItem("Rename", &window);
    InterfaceFile::awake(&window);
    EXPECT_EQ(label->text(), "Umbenennen");
    EXPECT_EQ(item->text(), "Umbenennen");
}

// The button is checkable without the test asking for it, since setChecked() has no effect on
// other buttons. A click or a space key that got through would therefore show as a changed state,
// not just as a signal.
TEST(ImmutableButton, IgnoresClicksAndKeysButShowsWhatTheProgramSets) {
    ImmutableButton button;
    button.setText("&Alias");
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QSignalSpy toggled(&button, &QAbstractButton::toggled);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_FALSE(button.isChecked());
    EXPECT_FALSE(button.isDown());
    EXPECT_EQ(clicked.count(), 0);

    button.setChecked(true);
    EXPECT_TRUE(button.isChecked());
    // Clicked again while checked: a click that worked would uncheck it and raise the toggled
    // count from 1 to 2.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(toggled.count(), 1);  // only the program's change
}
