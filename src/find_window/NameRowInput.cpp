#include "find_window/NameRowInput.h"

#include <unicode/regex.h>

#include <memory>

#include "utilities/UnicodeText.h"

namespace tavrin::find::NameRowInput {

namespace {

bool has(const QString& title, const char* keyword) { return title.contains(QLatin1String(keyword)); }

// None when the expression does not compile.
std::optional<NameSearchOption> expression(const QString& pattern, bool caseSensitive) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::shared_ptr<const icu::RegexPattern> compiled(icu::RegexPattern::compile(
        UnicodeText::toIcu(pattern), caseSensitive ? 0 : UREGEX_CASE_INSENSITIVE, parseError, status));
    if (U_FAILURE(status) || !compiled) return std::nullopt;
    return NameSearchOption(NameSearchOption::Matches{std::move(compiled)});
}

}  // namespace

QStringList splitValues(const QString& text) { return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

bool choosesLength(const QString& title) { return has(title, "length"); }

bool takesOneValue(const QString& title) {
    // The keywords in the order `read` tries them: the first one the title holds picks the test.
    for (const char* several : {"contain", "start", "end", "is"}) {
        if (has(title, several)) return false;
    }
    return has(title, "length") || has(title, "match");
}

std::uint64_t lengthValue(const QString& text) {
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    // Text that is no number, such as "12a", or a number too large for 64 bits also ends as 0, a
    // length that every name reaches.
    return ok ? value : 0;
}

Reading read(const Controls& controls) {
    const QString& title = controls.title;
    const BooleanOperator joinUsing = has(title, "or") ? BooleanOperator::or_ : BooleanOperator::and_;
    const QStringList values = splitValues(controls.text);
    const bool negated = has(title, "not") || has(title, "doesn't");

    std::optional<NameSearchOption> option;
    bool invalidExpression = false;
    if (has(title, "contain")) option = NameSearchOption::Contains{values, joinUsing};
    else if (has(title, "start")) option = NameSearchOption::StartsWith{values, joinUsing};
    else if (has(title, "end")) option = NameSearchOption::EndsWith{values, joinUsing};
    else if (has(title, "is")) option = NameSearchOption::Is{values};
    else if (has(title, "length")) option = NameSearchOption::Length{lengthValue(controls.text)};
    else if (has(title, "match")) {
        option = expression(values.value(0), controls.caseSensitive);
        invalidExpression = !option;
    }

    // A criterion turned off is cleared whatever the text says, so that an expression that
    // does not compile cannot keep an older criterion searching; so is one with nothing typed.
    if (!controls.enabled || values.isEmpty()) {
        return NameCriterionUpdated(false, std::move(option), controls.caseSensitive, negated);
    }
    if (invalidExpression) return InvalidRegexPatternEntered();
    if (!option) return NoEvent();
    return NameCriterionUpdated(true, std::move(option), controls.caseSensitive, negated);
}

}  // namespace tavrin::find::NameRowInput
