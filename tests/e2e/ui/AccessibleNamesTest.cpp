#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QMenuBar>
#include <QMetaEnum>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "app/GlobalState.h"
#include "find_window/ui/FindWindow.h"
#include "info_window/InfoWindowEvents.h"
#include "info_window/ui/InfoWindow.h"
#include "main_menu/MainMenu.h"
#include "info_window/ui/DateAdjusterSheet.h"
#include "info_window/ui/DatePickerSheetController.h"
#include "list_window/ui/ListWindow.h"
#include "platform/UserDefaults.h"
#include "preferences_window/ui/AdvancedPreferenceController.h"
#include "preferences_window/ui/DropKeyBindingSheet.h"
#include "preferences_window/ui/DropKeysPreferenceController.h"
#include "preferences_window/ui/GeneralPreferenceController.h"
#include "preferences_window/ui/PreferencesController.h"
#include "rename/ui/RenameDialog.h"
#include "store/Store.h"
#include "support/TempDir.h"
#include "files/FileSystems.h"

// Every control of every form says what it is through its accessible name: a screen reader reads
// it, and the end-to-end driver finds controls by role and that name. A form whose window cannot
// be opened from outside yet is held to it here, in process.
using namespace tavrin;
using namespace tavrin::rename;
using namespace tavrin::preferences;

namespace {

// Only the roles listed here need a name. Everything else, such as plain containers and static
// texts, is passed over, though its children are still visited.
bool isControl(QAccessible::Role role) {
    switch (role) {
    case QAccessible::MenuBar:
    case QAccessible::PopupMenu:
    case QAccessible::MenuItem:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::ToolBar:
    case QAccessible::Dialog:
    case QAccessible::Window:
        return true;
    default:
        return false;
    }
}

// A name that says what the control is. On Linux Qt names a pop-up by its current choice, which
// tells only what is chosen: there a label beside it (its buddy) or a description says what it is.
bool isNamed(QAccessibleInterface* node) {
    const QString name = node->text(QAccessible::Name).trimmed();
    // A combo box named "Copy" whose value is "Copy" goes on to the next line, and so does one
    // where both are empty. If its name differs from its value, it is judged like any other
    // control, by whether the name has text.
    if (node->role() != QAccessible::ComboBox || name != node->text(QAccessible::Value).trimmed()) return !name.isEmpty();
    return !node->relations(QAccessible::Label).isEmpty() || !node->text(QAccessible::Description).trimmed().isEmpty();
}

// "objectName (role)" of each control below `root` without a name of its own.
std::vector<std::string> unnamedControls(QObject* root) {
    std::vector<std::string> unnamed;
    // A std::function and not `auto`, because the lambda has to call itself by name to go down the
    // tree.
    std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* node) {
        // child() may return null, and an interface whose object is gone is no longer valid.
        // Either ends this branch.
        if (node == nullptr || !node->isValid()) return;
        if (isControl(node->role()) && !isNamed(node)) {
            // Parts that a widget draws itself, such as the tabs of a tab bar, can have an
            // interface without an object. They are listed as "?" with their role.
            const QObject* object = node->object();
            const char* role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(node->role());
            unnamed.push_back((object != nullptr ? object->objectName() : QStringLiteral("?")).toStdString() + " (" +
                              (role != nullptr ? role : "?") + ")");
        }
        for (int i = 0; i < node->childCount(); ++i) visit(node->child(i));
    };
    // The walk begins with the root itself, so a form whose own role is a window or dialog needs a
    // name as well.
    visit(QAccessible::queryAccessibleInterface(root));
    return unnamed;
}

// Holds a function in place of a finished widget, so that a form is built when its turn comes and
// destroyed before the next. `sheets` defaults to an empty list, and most entries leave it out.
struct Form {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    // The sheets the form's window shows, each a window of its own.
    std::function<std::vector<QWidget*>(QWidget&)> sheets = [](QWidget&) { return std::vector<QWidget*>{}; };
};

TEST(AccessibleNames, EveryControlOfEveryFormHasOne) {
    TempDir dir;
    UserDefaults::setStandardPath(QString::fromStdString(dir.file("Tavrin.conf")));
    Store<GlobalState> globalStore{GlobalState{}};
    const std::vector<Path> items{Path(FileSystems::defaultFileSystem(), Path::fileUrlForItem(dir.write("a.txt")))};
    const std::vector<Form> forms = {
        {"main menu", [] { return std::unique_ptr<QWidget>(MainMenu::create()); }},
        {"rename dialog", [&] { return std::make_unique<RenameDialog>(items, nullptr, &globalStore); }},
        {"info window", [&] {
             auto window = std::make_unique<info::InfoWindow>(&globalStore);
             window->store().dispatch(info::Initialized(items));
             return window;
         }},
        {"date adjuster sheet", [&] {
             return std::make_unique<info::DateAdjusterSheet>(info::TimestampType::Modified, QDateTime::currentDateTime(),
                                                              nullptr, nullptr, &globalStore);
         }},
        {"date picker sheet", [&] {
             return std::make_unique<info::DatePickerSheetController>(info::EditableField::created, std::nullopt,
                                                                      nullptr, nullptr, &globalStore);
         }},
        {"preferences window", [&] { return std::make_unique<PreferencesController>(&globalStore); }},
        {"general preferences", [] { return std::make_unique<GeneralPreferenceController>(); }},
        {"drop keys preferences", [] { return std::make_unique<DropKeysPreferenceController>(); }},
        {"advanced preferences", [] { return std::make_unique<AdvancedPreferenceController>(); }},
        {"key-binding sheet", [] { return std::make_unique<DropKeyBindingSheet>(); }},
        {"find window", [&] { return std::make_unique<find::FindWindow>(&globalStore); }, [](QWidget& window) { return std::vector<QWidget*>{static_cast<find::FindWindow&>(window).progressSheetWindow()}; }},
        {"list window", [&] { return std::make_unique<list::ListWindow>(&globalStore); }},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        const std::unique_ptr<QWidget> widget = form.make();
        widget->show();
        EXPECT_EQ(unnamedControls(widget.get()), std::vector<std::string>{});
        for (QWidget* sheet : form.sheets(*widget)) {
            sheet->show();
            EXPECT_EQ(unnamedControls(sheet), std::vector<std::string>{}) << sheet->objectName().toStdString();
        }
    }
}

}  // namespace
