#pragma once

#include <unicode/regex.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace tavrin {

// Regular expressions typed by a user run against names that anyone may choose, and a few
// characters of nested repetition take exponential time. Every such match is bounded: it stops
// after `timeLimit` of ICU's match steps (about a quarter of a millisecond each) with
// U_REGEX_TIME_OUT, or, when a stop test is given, as soon as that test answers true, with
// U_REGEX_STOPPED_BY_CALLER.
namespace BoundedMatch {

inline constexpr int32_t timeLimit = 200;

// A matcher of `pattern` over `text` (which must outlive it) with those bounds set; null with
// `status` set when ICU cannot make one. `shouldStop`, when given, must outlive the matcher too.
std::unique_ptr<icu::RegexMatcher> matcher(const icu::RegexPattern& pattern, const icu::UnicodeString& text,
                                           UErrorCode& status, const std::function<bool()>* shouldStop = nullptr);

}  // namespace BoundedMatch

}  // namespace tavrin
