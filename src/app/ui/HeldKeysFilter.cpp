#include "app/ui/HeldKeysFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/KeySource.h"

namespace tavrin {

namespace {

// How often the keyboard is asked whether the held keys are up: a key released while no window
// had the keyboard sends no release to any.
constexpr int pollMilliseconds = 50;

QSet<quint32> keysDown(const KeySource& keys) {
    QSet<quint32> down;
    for (int code = keys.firstKeyCode(); code <= keys.lastKeyCode(); ++code) {
        if (keys.isKeyDown(code)) down.insert(quint32(code));
    }
    return down;
}

}  // namespace

void HeldKeysFilter::start(const Keyboard& keyboard) {
    const std::unique_ptr<KeySource> keys = keyboard ? keyboard() : nullptr;
    if (!keys || QCoreApplication::instance() == nullptr) return;
    QSet<quint32> held = keysDown(*keys);
    if (held.isEmpty()) return;
    auto* filter = new HeldKeysFilter(std::move(held), keyboard);
    QCoreApplication::instance()->installEventFilter(filter);
}

HeldKeysFilter::HeldKeysFilter(QSet<quint32> held, Keyboard keyboard)
    : QObject(QCoreApplication::instance()), held_(std::move(held)), keyboard_(std::move(keyboard)) {
    connect(&poll_, &QTimer::timeout, this, &HeldKeysFilter::poll);
    poll_.start(pollMilliseconds);
}

bool HeldKeysFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const quint32 code = key->nativeScanCode();
    if (!held_.contains(code)) return QObject::eventFilter(watched, event);
    // A release ends the hold only when the keyboard says the key is up: a repeat may come as a
    // release and a press again, not always marked as a repeat.
    if (type == QEvent::KeyRelease) poll();
    return true;
}

void HeldKeysFilter::poll() {
    const std::unique_ptr<KeySource> keys = keyboard_ ? keyboard_() : nullptr;
    if (!keys) {
        held_.clear();
    } else {
        for (auto it = held_.begin(); it != held_.end();) {
            it = keys->isKeyDown(int(*it)) ? std::next(it) : held_.erase(it);
        }
    }
    releaseWhenNoneHeld();
}

void HeldKeysFilter::releaseWhenNoneHeld() {
    if (!held_.isEmpty()) return;
    poll_.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
}

}  // namespace tavrin
