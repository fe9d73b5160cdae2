#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <system_error>

#include "rename/ReplacementMode.h"

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace tavrin::rename {

// A regular expression (ICU syntax) compiled once and shared: it may be used on any thread, and
// each use matches with a matcher of its own.
class CompiledExpression {
public:
    // The compiler's error goes into `error` when `pattern` is not a valid expression.
    static std::optional<CompiledExpression> compile(const QString& pattern, bool caseInsensitive,
                                                     std::error_code& error);

    const QString& pattern() const { return pattern_; }
    bool isCaseInsensitive() const { return caseInsensitive_; }

    // `input` with its first, last or every match replaced by the expanded template. Each match is
    // replaced where it was found, so look-around and anchors see the whole input. Matching is
    // bounded (BoundedMatch), because an expression typed by the user is applied to every name
    // of the preview on each keystroke and to every item renamed: one that runs away gives
    // `error` and `input` unchanged instead of working on for seconds.
    QString replace(const QString& input, const QString& replacementTemplate, ReplacementMode mode,
                    std::error_code& error) const;

private:
    CompiledExpression(QString pattern, bool caseInsensitive, std::shared_ptr<const icu::RegexPattern> compiled);

    QString pattern_;
    bool caseInsensitive_;
    std::shared_ptr<const icu::RegexPattern> compiled_;
};

}  // namespace tavrin::rename
