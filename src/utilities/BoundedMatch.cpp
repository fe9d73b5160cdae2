/*
 * Builds an ICU matcher with a time limit and, on request, a callback through which the caller's
 * own test can end a match early.
 */
#include "utilities/BoundedMatch.h"

namespace tavrin {

namespace BoundedMatch {
namespace {

// Called by ICU once per match step while a match runs.
UBool keepMatching(const void* context, int32_t /*steps*/) {
    const auto* shouldStop = static_cast<const std::function<bool()>*>(context);
    // ICU reads 0 as stop, so the test's answer is inverted.
    return (*shouldStop)() ? 0 : 1;
}

}  // namespace

std::unique_ptr<icu::RegexMatcher> matcher(const icu::RegexPattern& pattern, const icu::UnicodeString& text,
                                           UErrorCode& status, const std::function<bool()>* shouldStop) {
    std::unique_ptr<icu::RegexMatcher> made(pattern.matcher(text, status));
    if (U_FAILURE(status)) return nullptr;
    if (!made) {
        status = U_MEMORY_ALLOCATION_ERROR;
        return nullptr;
    }
    made->setTimeLimit(timeLimit, status);
    // An empty function counts as no test, because calling it from keepMatching would throw.
    if (shouldStop && *shouldStop) made->setMatchCallback(keepMatching, shouldStop, status);
    // ICU setters do nothing once status has failed, so one check covers both.
    if (U_FAILURE(status)) return nullptr;
    return made;
}

}  // namespace BoundedMatch

}  // namespace tavrin
