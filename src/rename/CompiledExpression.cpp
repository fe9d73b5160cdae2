/*
 * Compiles an expression and replaces its matches in two passes. The first walks a matcher over
 * the untouched input and records each wanted match as a range with its expanded replacement; the
 * second joins the stretches between those ranges with the replacements. Nothing is built until
 * the search has ended without error, so a failure half way can still return the input as it came.
 */
#include "rename/CompiledExpression.h"

#include <unicode/regex.h>

#include <vector>

#include "platform/IcuError.h"
#include "rename/ReplacementTemplate.h"
#include "utilities/BoundedMatch.h"
#include "utilities/UnicodeText.h"

namespace tavrin::rename {

namespace {

struct Match {
    int32_t start;
    int32_t end;
    QString replacement;
};

Match currentMatch(const icu::RegexMatcher& matcher, const QString& input, const QString& replacementTemplate) {
    UErrorCode status = U_ZERO_ERROR;
    const auto group = [&](int number) -> std::optional<QString> {
        UErrorCode groupStatus = U_ZERO_ERROR;
        const int32_t start = matcher.start(number, groupStatus);
        const int32_t end = matcher.end(number, groupStatus);
        // ICU reports start -1 for a group that took no part in the match, which the template must
        // see as none, not as empty text at some position.
        if (U_FAILURE(groupStatus) || start < 0) return std::nullopt;
        // ICU and QString both count UTF-16 units, so the matcher's offsets index the input
        // directly.
        return input.mid(start, end - start);
    };
    return {matcher.start(status), matcher.end(status),
            ReplacementTemplate::expand(replacementTemplate, matcher.groupCount(), group)};
}

}  // namespace

CompiledExpression::CompiledExpression(QString pattern, bool caseInsensitive,
                                       std::shared_ptr<const icu::RegexPattern> compiled)
    : pattern_(std::move(pattern)), caseInsensitive_(caseInsensitive), compiled_(std::move(compiled)) {}

std::optional<CompiledExpression> CompiledExpression::compile(const QString& pattern, bool caseInsensitive,
                                                              std::error_code& error) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::shared_ptr<const icu::RegexPattern> compiled(icu::RegexPattern::compile(
        UnicodeText::toIcu(pattern), caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0, parseError, status));
    // A null pattern without a failure status is reported as out of memory, so `error` is set
    // whenever none is returned.
    if (U_FAILURE(status) || !compiled) {
        error = makeIcuError(U_FAILURE(status) ? status : U_MEMORY_ALLOCATION_ERROR);
        return std::nullopt;
    }
    error.clear();
    return CompiledExpression(pattern, caseInsensitive, std::move(compiled));
}

QString CompiledExpression::replace(const QString& input, const QString& replacementTemplate,
                                    ReplacementMode mode, std::error_code& error) const {
    // An ICU matcher refers to its input string and does not copy it, so `text` must outlive
    // `matcher`.
    const icu::UnicodeString text = UnicodeText::toIcu(input);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> matcher = BoundedMatch::matcher(*compiled_, text, status);
    if (!matcher) {
        error = makeIcuError(status);
        return input;
    }

    std::vector<Match> matches;
    while (matcher->find(status) && U_SUCCESS(status)) {
        Match match = currentMatch(*matcher, input, replacementTemplate);
        // For the last match each find overwrites the one before, so the list holds at most one
        // entry.
        if (mode == ReplacementMode::last && !matches.empty()) matches.back() = std::move(match);
        else matches.push_back(std::move(match));
        if (mode == ReplacementMode::first) break;
    }
    if (U_FAILURE(status)) {
        error = makeIcuError(status);
        return input;
    }

    QString result;
    // `copied` is the end of the input already dealt with. For "a1b2" with matches at 1-2 and 3-4
    // and the replacement "-", the loop appends "a", "-", "b", "-", and the tail after 4 is empty.
    int32_t copied = 0;
    for (const Match& match : matches) {
        result.append(QStringView(input).mid(copied, match.start - copied)).append(match.replacement);
        copied = match.end;
    }
    return result.append(QStringView(input).mid(copied));
}

}  // namespace tavrin::rename
