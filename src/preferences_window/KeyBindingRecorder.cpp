#include "preferences_window/KeyBindingRecorder.h"

#include "platform/Log.h"
#include "preferences_window/KeyCombinationText.h"
#include "utilities/Debouncer.h"
#include "utilities/UnicodeText.h"

namespace tavrin::preferences {

namespace {

// Letters, marks and digits of any script; punctuation, symbols and control characters are not.
bool isAlphanumeric(const QString& character) {
    if (character.isEmpty()) return false;
    for (const char32_t scalar : character.toUcs4()) {
        switch (QChar::category(scalar)) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Number_DecimalDigit:
        case QChar::Number_Letter:
        case QChar::Number_Other: break;
        default: return false;
        }
    }
    return true;
}

}  // namespace

KeyBindingRecorder::KeyBindingRecorder() : debouncer_(std::make_unique<Debouncer>(releaseInterval)) {
    releaseTimer_ = [debouncer = debouncer_.get()](std::function<void()> handler) {
        debouncer->setHandler(std::move(handler));
    };
}

KeyBindingRecorder::KeyBindingRecorder(ReleaseTimer timer) : releaseTimer_(std::move(timer)) {}

KeyBindingRecorder::~KeyBindingRecorder() = default;

void KeyBindingRecorder::keyDown(const QString& characters, ModifierFlags flags) {
    // The keys themselves stay out of the log: the sheet sees every key typed in the application.
    LOG_VERBOSE("keys down. " + flags.description());
    QStringList kept;
    for (const QString& character : UnicodeText::characters(characters)) {
        const QString upper = character.toUpper();
        if (upper == QLatin1String(" ") || isAlphanumeric(upper)) kept << upper;
    }
    const auto space = std::find(kept.begin(), kept.end(), QStringLiteral(" "));
    if (space != kept.end()) *space = QStringLiteral("space");
    letters_ = kept;
    setModifiers(flags);
}

void KeyBindingRecorder::flagsChanged(ModifierFlags flags) {
    LOG_VERBOSE("flags changed: " + flags.description() + " rawValue: " + QString::number(flags.rawValue));
    if (flags.addsTo(modifiers_)) {
        setModifiers(flags);
        return;
    }
    // A release: taken once the modifiers are quiet, and only while a modifier is still held, so
    // letting go of every key keeps the combination that was held.
    releaseTimer_([this, flags] {
        if ((flags.rawValue & ModifierFlags::deviceIndependent) == 0) return;
        modifiers_ = flags;
        recalculateDisplayString();
    });
}

void KeyBindingRecorder::setModifiers(ModifierFlags flags) {
    // A release still waiting is older than these flags: taking it later would drop a modifier
    // pressed since.
    releaseTimer_({});
    modifiers_ = flags;
    recalculateDisplayString();
}

DropKeys KeyBindingRecorder::combination() const {
    const QString characters = letters_.join(QString());
    return DropKeys{characters.isEmpty() ? std::nullopt : std::optional(characters), modifiers_.modifierKeys()};
}

void KeyBindingRecorder::recalculateDisplayString() {
    display_ = keyCombinationText(modifiers_.modifierKeys(), letters_);
    if (displayChanged) displayChanged(display_);
}

}  // namespace tavrin::preferences
