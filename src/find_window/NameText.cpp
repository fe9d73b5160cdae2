/*
 * Compares texts along two paths. When both are plain ASCII and the locale leaves ASCII case
 * alone, their bytes are compared directly; otherwise both are decoded, case-mapped, composed and
 * compared as ICU text. Each prepared form is kept in a mutable slot on first use, so even const
 * calls write to the object until `prepareAllForms` has filled the slots.
 */
#include "find_window/NameText.h"

#include <algorithm>
#include <cstring>

#include <unicode/normalizer2.h>

#include "utilities/AsciiCase.h"
#include "utilities/UnicodeText.h"

namespace tavrin::find {

namespace {

bool isPlainAscii(std::string_view text) {
    // A carriage return is excluded because CR LF counts as one character: a, CR, LF, b is four
    // bytes but three characters.
    return std::none_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0 || c == '\r'; });
}

// Turkish and Azerbaijani lower-case "I" to a dotless i, so ASCII does not stay ASCII there.
bool localeKeepsAsciiCase() {
    // Asked once, on first use; a later change of the default locale does not alter the answer.
    static const bool keeps = [] {
        const std::string language = icu::Locale::getDefault().getLanguage();
        return language != "tr" && language != "az";
    }();
    return keeps;
}

}  // namespace

NameText::NameText(std::string_view utf8) : utf8_(utf8), plainAscii_(isPlainAscii(utf8)) {}

bool NameText::comparableAsBytes(const NameText& other, Form form) const {
    return plainAscii_ && other.plainAscii_ && (form == Form::asIs || localeKeepsAsciiCase());
}

const std::string& NameText::asciiLowercased() const {
    if (!asciiLowercased_) {
        asciiLowercased_.emplace(utf8_);
        std::transform(asciiLowercased_->begin(), asciiLowercased_->end(), asciiLowercased_->begin(), AsciiCase::lower);
    }
    return *asciiLowercased_;
}

const icu::UnicodeString& NameText::unicode() const {
    if (!unicode_) unicode_ = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8_.data(), int32_t(utf8_.size())));
    return *unicode_;
}

const icu::UnicodeString& NameText::normalized(Form form) const {
    // The form's number is the slot's index, so a new form needs a larger array and a place in
    // `prepareAllForms`.
    auto& slot = normalized_[size_t(form)];
    if (!slot) {
        icu::UnicodeString text = unicode();
        if (form != Form::asIs) text.toLower(icu::Locale::getDefault());
        if (form == Form::caseless) text.foldCase(U_FOLD_CASE_DEFAULT);
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
        // Composing comes last because case mapping can leave text uncomposed. An e followed by a
        // combining acute and the single letter é both end as é. If the normalizer fails, the text
        // is kept uncomposed.
        icu::UnicodeString composed = U_SUCCESS(status) ? nfc->normalize(text, status) : text;
        slot = U_SUCCESS(status) ? composed : text;
    }
    return *slot;
}

void NameText::prepareAllForms() const {
    asciiLowercased();
    for (Form form : {Form::asIs, Form::lowercased, Form::caseless}) normalized(form);
}

bool NameText::isBoundary(Form form, int32_t offset) const {
    return UnicodeText::isCharacterBoundary(normalized(form), offset);
}

bool NameText::contains(const NameText& value, Form form) const {
    if (value.utf8_.empty()) return false;  // the empty text is found in no text
    if (comparableAsBytes(value, form)) {
        if (form == Form::asIs) return utf8_.find(value.utf8_) != std::string_view::npos;
        return asciiLowercased().find(value.asciiLowercased()) != std::string::npos;
    }
    const icu::UnicodeString& text = normalized(form);
    const icu::UnicodeString& needle = value.normalized(form);
    if (needle.isEmpty()) return false;
    // A hit inside a character does not end the search. Looking for x in x, combining acute, x:
    // the hit at 0 ends before the accent, which is no boundary, so the search goes on from 1 and
    // accepts the hit at 2.
    for (int32_t at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) {
        if (isBoundary(form, at) && isBoundary(form, at + needle.length())) return true;
    }
    return false;
}

bool NameText::startsWith(const NameText& value, Form form) const {
    if (comparableAsBytes(value, form)) {
        // A name shorter than the value yields a shorter piece and so no match; an empty value
        // matches here, unlike in `contains`.
        if (form == Form::asIs) return utf8_.substr(0, value.utf8_.size()) == value.utf8_;
        return asciiLowercased().compare(0, value.utf8_.size(), value.asciiLowercased()) == 0;
    }
    const icu::UnicodeString& text = normalized(form);
    const icu::UnicodeString& prefix = value.normalized(form);
    return text.startsWith(prefix) && isBoundary(form, prefix.length());
}

bool NameText::endsWith(const NameText& value, Form form) const {
    if (comparableAsBytes(value, form)) {
        // Must come before the subtraction, which is unsigned and would wrap. For "photo.png" and
        // ".png", `from` is 9 - 4 = 5.
        if (value.utf8_.size() > utf8_.size()) return false;
        const size_t from = utf8_.size() - value.utf8_.size();
        if (form == Form::asIs) return utf8_.substr(from) == value.utf8_;
        return asciiLowercased().compare(from, std::string::npos, value.asciiLowercased()) == 0;
    }
    const icu::UnicodeString& text = normalized(form);
    const icu::UnicodeString& suffix = value.normalized(form);
    return text.endsWith(suffix) && isBoundary(form, text.length() - suffix.length());
}

bool NameText::equals(const NameText& value, Form form) const {
    if (comparableAsBytes(value, form)) {
        if (form == Form::asIs) return utf8_ == value.utf8_;
        return asciiLowercased() == value.asciiLowercased();
    }
    return normalized(form) == value.normalized(form);
}

size_t NameText::characterCount() const {
    // The byte count serves for plain ASCII only: é takes at least two bytes but is one character.
    if (plainAscii_) return utf8_.size();
    return size_t(UnicodeText::characterCount(UnicodeText::fromIcu(unicode())));
}

}  // namespace tavrin::find
