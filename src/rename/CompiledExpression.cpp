#include "rename/CompiledExpression.h"

#include <unicode/regex.h>

#include "platform/IcuError.h"
#include "rename/ReplacementTemplate.h"
#include "utilities/UnicodeText.h"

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
        if (U_FAILURE(groupStatus) || start < 0) return std::nullopt;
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
    if (U_FAILURE(status) || !compiled) {
        error = makeIcuError(U_FAILURE(status) ? status : U_MEMORY_ALLOCATION_ERROR);
        return std::nullopt;
    }
    error.clear();
    return CompiledExpression(pattern, caseInsensitive, std::move(compiled));
}

QString CompiledExpression::replace(const QString& input, const QString& replacementTemplate,
                                    ReplacementMode mode) const {
    const icu::UnicodeString text = UnicodeText::toIcu(input);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> matcher(compiled_->matcher(text, status));
    if (U_FAILURE(status) || !matcher) return input;

    if (mode == ReplacementMode::all) {
        QString result;
        int32_t copied = 0;
        while (matcher->find(status) && U_SUCCESS(status)) {
            const Match match = currentMatch(*matcher, input, replacementTemplate);
            result.append(QStringView(input).mid(copied, match.start - copied)).append(match.replacement);
            copied = match.end;
        }
        return result.append(QStringView(input).mid(copied));
    }

    std::optional<Match> chosen;
    while (matcher->find(status) && U_SUCCESS(status)) {
        chosen = currentMatch(*matcher, input, replacementTemplate);
        if (mode == ReplacementMode::first) break;
    }
    if (!chosen) return input;
    return QString(input).replace(chosen->start, chosen->end - chosen->start, chosen->replacement);
}
