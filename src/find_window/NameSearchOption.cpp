/*
 * Tests a name against one of six cases and gives options a hash and an equality that agree. The
 * constructor prepares the values of the four text cases in a matcher that copies of the option
 * share. `test` wraps the name in a text and visits the case: it compares with those prepared
 * values, counts characters, or runs the bounded regular expression. The matcher is derived from
 * the case, so hash and equality leave it out.
 */
#include "find_window/NameSearchOption.h"

#include <QHash>

#include <algorithm>

#include "find_window/NameMatcher.h"
#include "utilities/BoundedMatch.h"

namespace tavrin::find {

namespace {

using Form = NameText::Form;

const QStringList* valuesOf(const NameSearchOption::Case& option) {
    // Picks the cases whose value has a `size()`, which are the four lists; the length's number
    // and the pattern fall through to null.
    return std::visit(
        [](const auto& c) -> const QStringList* {
            if constexpr (requires { c.value.size(); }) return &c.value;
            return nullptr;
        },
        option);
}

template <typename Test>
bool combine(const std::vector<NameText>& values, BooleanOperator joinUsing, Test passes) {
    // With no values, `and` passes and `or` fails, as the standard algorithms answer for an empty
    // range.
    if (joinUsing == BooleanOperator::and_) return std::all_of(values.begin(), values.end(), passes);
    return std::any_of(values.begin(), values.end(), passes);
}

bool matchesSomewhere(const icu::RegexPattern& pattern, const icu::UnicodeString& name,
                      const std::function<bool()>* shouldStop, NameSearchOption::Interruption* interruption) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> matcher = BoundedMatch::matcher(pattern, name, status, shouldStop);
    // `find` accepts a match at any place in the name, so an expression meant to cover the whole
    // name needs its own anchors.
    const bool found = matcher && matcher->find(0, status);
    if (interruption) {
        interruption->timedOut = status == U_REGEX_TIME_OUT;
        interruption->stopped = status == U_REGEX_STOPPED_BY_CALLER;
    }
    return U_SUCCESS(status) && found;
}

void feed(size_t& hash, size_t value) { hash = hash * 1000003u ^ value; }

}  // namespace

NameSearchOption::NameSearchOption(Case option) : option_(std::move(option)) {
    // `matcher_` stays null for a pattern or a length. `test` dereferences it unchecked for the
    // other cases, so each of them must get one here.
    if (const QStringList* values = valuesOf(option_)) matcher_ = std::make_shared<const NameMatcher>(*values);
}

const QString* NameSearchOption::singleValue() const {
    if (std::holds_alternative<Matches>(option_) || std::holds_alternative<Length>(option_)) return nullptr;
    const QStringList* values = valuesOf(option_);
    // The pointer leads into this option and is valid only as long as the option is.
    return values && values->size() == 1 ? &values->front() : nullptr;
}

bool NameSearchOption::test(std::string_view name, bool ignoringCase, const std::function<bool()>* shouldStop,
                            Interruption* interruption) const {
    // Cleared first, so that a caller reusing one object does not see the flags of an earlier
    // name.
    if (interruption) *interruption = {};
    const NameText text(name);
    return std::visit(
        [&](const auto& c) -> bool {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, Matches>) {
                return c.pattern && matchesSomewhere(*c.pattern, text.unicode(), shouldStop, interruption);
            } else if constexpr (std::is_same_v<T, Length>) {
                // A minimum, not an exact length: a value of 5 passes names of five characters or
                // more, and 0 passes every name.
                return text.characterCount() >= c.value;
            } else {
                const auto& values = matcher_->values();
                if constexpr (std::is_same_v<T, Is>) {
                    const Form form = ignoringCase ? Form::lowercased : Form::asIs;
                    return std::any_of(values.begin(), values.end(),
                                       [&](const NameText& value) { return text.equals(value, form); });
                } else if constexpr (std::is_same_v<T, Contains>) {
                    // Folding goes further than lower case. Ignoring case, "STRASSE" contains
                    // "straße", since both fold to "strasse", but it does not start with it,
                    // because the other text tests only lower-case and keep the ß.
                    const Form form = ignoringCase ? Form::caseless : Form::asIs;
                    return combine(values, c.joinUsing,
                                   [&](const NameText& value) { return text.contains(value, form); });
                } else if constexpr (std::is_same_v<T, StartsWith>) {
                    const Form form = ignoringCase ? Form::lowercased : Form::asIs;
                    return combine(values, c.joinUsing,
                                   [&](const NameText& value) { return text.startsWith(value, form); });
                } else {
                    const Form form = ignoringCase ? Form::lowercased : Form::asIs;
                    return combine(values, c.joinUsing,
                                   [&](const NameText& value) { return text.endsWith(value, form); });
                }
            }
        },
        option_);
}

size_t NameSearchOption::hashValue() const {
    size_t hash = 0;
    feed(hash, option_.index());
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, Matches>) {
                if (c.pattern) {
                    // Pattern text and flags are also what comparing two patterns looks at, so
                    // equal options hash alike even when compiled separately.
                    feed(hash, size_t(c.pattern->pattern().hashCode()));
                    feed(hash, size_t(c.pattern->flags()));
                }
            } else if constexpr (std::is_same_v<T, Length>) {
                feed(hash, size_t(c.value));
            } else {
                feed(hash, size_t(c.value.size()));
                for (const QString& text : c.value) feed(hash, qHash(text));
                if constexpr (!std::is_same_v<T, Is>) feed(hash, c.joinUsing == BooleanOperator::and_ ? 0 : 1);
            }
        },
        option_);
    return hash;
}

bool operator==(const NameSearchOption& a, const NameSearchOption& b) {
    if (a.option_.index() != b.option_.index()) return false;
    return std::visit(
        [&](const auto& left) -> bool {
            using T = std::decay_t<decltype(left)>;
            const T& right = std::get<T>(b.option_);
            if constexpr (std::is_same_v<T, NameSearchOption::Matches>) {
                // A missing pattern equals only another missing one; past this line both can be
                // dereferenced.
                if (!left.pattern || !right.pattern) return left.pattern == right.pattern;
                return *left.pattern == *right.pattern;
            } else if constexpr (std::is_same_v<T, NameSearchOption::Length> ||
                                 std::is_same_v<T, NameSearchOption::Is>) {
                return left.value == right.value;
            } else {
                return left.value == right.value && left.joinUsing == right.joinUsing;
            }
        },
        a.option_);
}

}  // namespace tavrin::find
