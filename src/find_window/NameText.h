#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace tavrin::find {

// A text (an item's name or a criterion's value) prepared for comparing by user-perceived
// characters: canonically equivalent spellings compare equal, and a match must begin and end on
// character boundaries. Plain ASCII without carriage returns (where every byte is a character)
// is compared byte by byte; everything else goes through ICU, lazily, once per form.
class NameText {
public:
    // `asIs`: the text unchanged; `lowercased`: lower case by the user's locale; `caseless`: lower
    // case by the locale, then case-folded (what a case-insensitive search compares).
    enum class Form {
        asIs,
        lowercased,
        caseless
    };

    // Keeps a view of `utf8`, which must outlive this object; invalid bytes read as U+FFFD.
    explicit NameText(std::string_view utf8);

    // Whether the two can be compared byte by byte in `form` under the user's locale.
    bool comparableAsBytes(const NameText& other, Form form) const;

    bool contains(const NameText& value, Form form) const;
    bool startsWith(const NameText& value, Form form) const;
    bool endsWith(const NameText& value, Form form) const;
    bool equals(const NameText& value, Form form) const;

    // Makes every lazily prepared form now, so that later comparisons only read this object and
    // several threads may share it.
    void prepareAllForms() const;

    // The number of user-perceived characters.
    size_t characterCount() const;
    // The text unchanged, as ICU text (for regular expressions).
    const icu::UnicodeString& unicode() const;

private:
    const icu::UnicodeString& normalized(Form form) const;
    const std::string& asciiLowercased() const;
    bool isBoundary(Form form, int32_t offset) const;

    std::string_view utf8_;
    bool plainAscii_;
    mutable std::optional<icu::UnicodeString> unicode_;
    mutable std::array<std::optional<icu::UnicodeString>, 3> normalized_;
    mutable std::optional<std::string> asciiLowercased_;
};

}  // namespace tavrin::find
