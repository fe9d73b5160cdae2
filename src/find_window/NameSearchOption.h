#pragma once

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <memory>
#include <string_view>
#include <variant>

#include <unicode/regex.h>

#include "find_window/BooleanOperator.h"

namespace tavrin::find {

class NameMatcher;

// How an item's name must look for the name criterion of a search. Negation and case sensitivity
// are held beside it in the search criteria; the search applies negation around `test`.
class NameSearchOption {
public:
    struct Contains {
        QStringList value;
        BooleanOperator joinUsing = BooleanOperator::and_;
    };
    struct StartsWith {
        QStringList value;
        BooleanOperator joinUsing = BooleanOperator::and_;
    };
    struct EndsWith {
        QStringList value;
        BooleanOperator joinUsing = BooleanOperator::and_;
    };
    struct Is {
        QStringList value;
    };
    struct Matches {
        std::shared_ptr<const icu::RegexPattern> pattern;
    };
    struct Length {
        std::uint64_t value = 0;
    };
    // In this order: the index is the case's position, which hashing feeds first.
    using Case = std::variant<Contains, StartsWith, EndsWith, Is, Matches, Length>;

    NameSearchOption(Case option);  // NOLINT: an option is made from any of its cases
    template <typename C>
    requires std::is_constructible_v<Case, C>
    NameSearchOption(C option) : NameSearchOption(Case(std::move(option))) {}  // NOLINT

    const Case& option() const { return option_; }

    // Why a test of a regular expression could not finish; the name then does not pass.
    struct Interruption {
        bool timedOut = false;  // the match ran past BoundedMatch::timeLimit
        bool stopped = false;   // `shouldStop` answered true while it ran
    };

    // Whether `name` (UTF-8 bytes; invalid sequences read as U+FFFD) passes. `ignoringCase`
    // applies to the four text cases only. A regular expression's match is bounded: one that runs
    // out of time, or that `shouldStop` (asked while it runs) stops, does not pass, and says so in
    // `interruption` when given.
    bool test(std::string_view name, bool ignoringCase, const std::function<bool()>* shouldStop = nullptr,
              Interruption* interruption = nullptr) const;

    // The one value a kernel-side filter can narrow by: a single-value contains, starts-with,
    // ends-with or is criterion; null otherwise.
    const QString* singleValue() const;

    size_t hashValue() const;
    friend bool operator==(const NameSearchOption& a, const NameSearchOption& b);

private:
    Case option_;
    std::shared_ptr<const NameMatcher> matcher_;
};

inline size_t qHash(const NameSearchOption& option, size_t seed = 0) { return option.hashValue() ^ seed; }

}  // namespace tavrin::find

template <>
struct std::hash<tavrin::find::NameSearchOption> {
    size_t operator()(const tavrin::find::NameSearchOption& option) const { return option.hashValue(); }
};
