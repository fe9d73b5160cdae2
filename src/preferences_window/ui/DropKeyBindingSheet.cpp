#include "preferences_window/ui/DropKeyBindingSheet.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include "controls/InterfaceFile.h"
#include "ui_DropKeyBindingSheet.h"

namespace tavrin::preferences {

namespace {

// Tab and Escape keep their meaning in the sheet: moving between its buttons and cancelling.
bool passesThrough(const QKeyEvent& event) {
    const QString text = event.text();
    return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab || event.key() == Qt::Key_Escape ||
           text.contains(QLatin1Char('\t')) || text.contains(QChar(0x1b));
}

// The modifier a modifier key holds; Qt::NoModifier for a key that holds none (caps lock) and
// for every other key.
Qt::KeyboardModifier modifierOfKey(int key) {
    switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R: return Qt::MetaModifier;
    case Qt::Key_AltGr:
    case Qt::Key_Mode_switch: return Qt::GroupSwitchModifier;
    default: return Qt::NoModifier;
    }
}

bool isModifierKey(int key) { return modifierOfKey(key) != Qt::NoModifier || key == Qt::Key_CapsLock; }

// Whether caps lock is on, from the X server's state of the event (its lock bit); other
// platforms report no caps lock to Qt.
bool capsLockOn(const QKeyEvent& event) {
    constexpr quint32 lockMask = 0x2;
    return QGuiApplication::platformName() == QLatin1String("xcb") && (event.nativeModifiers() & lockMask) != 0;
}

// The modifier state after the event: a modifier key's own press or release counts, whatever
// the platform reported for it.
ModifierFlags flagsAfter(const QKeyEvent& event) {
    Qt::KeyboardModifiers modifiers = event.modifiers();
    if (const Qt::KeyboardModifier own = modifierOfKey(event.key()); own != Qt::NoModifier) {
        modifiers.setFlag(own, event.type() == QEvent::KeyPress);
    }
    ModifierFlags flags;
    if (modifiers & Qt::ControlModifier) flags.rawValue |= ModifierFlags::command;
    if (modifiers & Qt::AltModifier) flags.rawValue |= ModifierFlags::option;
    if (modifiers & Qt::ShiftModifier) flags.rawValue |= ModifierFlags::shift;
    if (modifiers & Qt::MetaModifier) flags.rawValue |= ModifierFlags::control;
    if (modifiers & Qt::KeypadModifier) flags.rawValue |= ModifierFlags::numericPad;
    if (capsLockOn(event)) flags.rawValue |= ModifierFlags::capsLock;
    return flags;
}

// What the key types without modifiers: its character (Qt names a character key by its upper-case
// code point), else the text it typed.
QString charactersIgnoringModifiers(const QKeyEvent& event) {
    const int key = event.key();
    if (key > 0 && key < Qt::Key_Escape && key <= 0x10ffff) {
        const char32_t scalar = char32_t(key);
        return QString::fromUcs4(&scalar, 1);
    }
    return event.text();
}

}  // namespace

DropKeyBindingSheet::DropKeyBindingSheet(QWidget* parent, KeyBindingRecorder::ReleaseTimer releaseTimer)
    : QDialog(parent),
      ui_(std::make_unique<Ui::DropKeyBindingSheet>()),
      recorder_(releaseTimer ? std::make_unique<KeyBindingRecorder>(std::move(releaseTimer))
                             : std::make_unique<KeyBindingRecorder>()) {
    ui_->setupUi(this);
    InterfaceFile::awake(this);
    if (parent != nullptr) setWindowModality(Qt::WindowModal);
    connect(ui_->saveButton, &QAbstractButton::clicked, this, &DropKeyBindingSheet::save);
    connect(ui_->cancelButton, &QAbstractButton::clicked, this, &DropKeyBindingSheet::cancel);
    recorder_->displayChanged = [combination = ui_->combination](const QString& text) { combination->setText(text); };
    installMonitors();
}

DropKeyBindingSheet::~DropKeyBindingSheet() { removeMonitors(); }

void DropKeyBindingSheet::installMonitors() {
    qApp->installEventFilter(this);
    monitoring_ = true;
}

void DropKeyBindingSheet::removeMonitors() {
    if (!monitoring_) return;
    qApp->removeEventFilter(this);
    monitoring_ = false;
}

void DropKeyBindingSheet::done(int result) {
    removeMonitors();
    QDialog::done(result);
}

void DropKeyBindingSheet::save() {
    if (callback) callback(recorder_->combination());
    accept();
}

void DropKeyBindingSheet::cancel() { reject(); }

bool DropKeyBindingSheet::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return keyEvent(static_cast<QKeyEvent&>(*event));
    default: return QDialog::eventFilter(watched, event);
    }
}

bool DropKeyBindingSheet::keyEvent(QKeyEvent& event) {
    if (passesThrough(event)) return false;
    const bool modifierKey = isModifierKey(event.key());
    switch (event.type()) {
    case QEvent::ShortcutOverride:
        // Taken as the widget's own: no menu shortcut runs for a key being recorded.
        event.accept();
        return true;
    case QEvent::KeyPress:
        if (modifierKey) recorder_->flagsChanged(flagsAfter(event));
        else recorder_->keyDown(charactersIgnoringModifiers(event), flagsAfter(event));
        return true;
    case QEvent::KeyRelease:
        // Only a modifier's release changes the combination; other keys go their way.
        if (!modifierKey) return false;
        recorder_->flagsChanged(flagsAfter(event));
        return true;
    default: return false;
    }
}

}  // namespace tavrin::preferences
