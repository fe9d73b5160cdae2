#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "app/ui/HeldKeysFilter.h"
#include "support/EventLoop.h"
#include "support/FakeKeySource.h"

using namespace tavrin;

namespace {

constexpr int keyI = 31;  // the native code the fake keyboard holds "i" under
constexpr int keyR = 27;

// The keyboard the filter asks: `held` holds the codes down now.
struct Keyboard {
    std::shared_ptr<std::map<int, std::optional<QString>>> held =
        std::make_shared<std::map<int, std::optional<QString>>>();

    HeldKeysFilter::Keyboard source() const {
        return [held = held] {
            auto keys = std::make_unique<FakeKeySource>();
            keys->typing = *held;
            return keys;
        };
    }
};

void send(QWidget* to, QEvent::Type type, int code, const QString& text, bool repeat = false) {
    // Qt's key follows from the text: a letter's key is its upper case.
    QKeyEvent event(type, text.toUpper().at(0).unicode(), Qt::NoModifier, quint32(code), 0, 0, text, repeat);
    QApplication::sendEvent(to, &event);
}

void waitForPoll() {
    for (int i = 0; i < 4; ++i) {
        QTest::qWait(30);
        processPendingEvents();
    }
}

}  // namespace

// "i" held at the launch: its repeats type nothing into the window opened, not even a release
// while the key is still down; other keys do. Once it is up (seen at its release, or when asked
// after a release no window received), it types again.
TEST(HeldKeysFilter, TheKeysThatChoseTheActionTypeNothingUntilReleased) {
    Keyboard keyboard;
    (*keyboard.held)[keyI] = QStringLiteral("i");
    (*keyboard.held)[keyR] = QStringLiteral("r");
    HeldKeysFilter::start(keyboard.source());

    QLineEdit field;
    field.show();
    field.setFocus();
    for (int repeat = 0; repeat < 3; ++repeat) {
        send(&field, QEvent::KeyPress, keyI, "i", repeat > 0);
        send(&field, QEvent::KeyRelease, keyI, "i", repeat % 2 == 0);
    }
    send(&field, QEvent::KeyPress, 40, "d");
    EXPECT_EQ(field.text(), "d");

    keyboard.held->erase(keyI);  // let go
    send(&field, QEvent::KeyRelease, keyI, "i");
    send(&field, QEvent::KeyPress, keyI, "i");
    send(&field, QEvent::KeyPress, keyR, "r", true);
    EXPECT_EQ(field.text(), "di") << "r is still held";

    keyboard.held->erase(keyR);  // released while no window had the keyboard
    waitForPoll();
    send(&field, QEvent::KeyPress, keyR, "r");
    EXPECT_EQ(field.text(), "dir");
}

TEST(HeldKeysFilter, NoKeyHeldFiltersNothing) {
    Keyboard keyboard;
    HeldKeysFilter::start(keyboard.source());
    QLineEdit field;
    send(&field, QEvent::KeyPress, keyI, "i");
    EXPECT_EQ(field.text(), "i");
}
