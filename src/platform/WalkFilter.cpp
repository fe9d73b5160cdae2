/*
 * Gives the walk a cheap first test on names that errs towards letting entries through. The
 * constructor unpacks the option bits and lowers the value once. mayMatchName then compares bytes
 * only when value and name are both ASCII, and passes everything else on.
 */
#include "platform/WalkFilter.h"

#include <algorithm>

#include "utilities/AsciiCase.h"
#include "platform/CatalogSearch.h"

namespace tavrin {

using namespace CatalogSearch;

namespace {

bool isAscii(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
}

bool containsIgnoringAsciiCase(std::string_view text, std::string_view loweredValue) {
    if (loweredValue.size() > text.size()) return false;
    // Needs a value that is not empty; mayMatchName returns before calling with an empty one.
    const char first = loweredValue.front();
    for (size_t at = 0; at + loweredValue.size() <= text.size(); ++at) {
        if (AsciiCase::lower(text[at]) == first &&
            AsciiCase::equalsLowered(text.substr(at, loweredValue.size()), loweredValue))
            return true;
    }
    return false;
}

}  // namespace

WalkFilter::WalkFilter(uint32_t options, std::string nameValue, bool partial, bool wantsFinderInfo)
    : matchesFiles_(options & SRCHFS_MATCHFILES),
      matchesDirectories_(options & SRCHFS_MATCHDIRS),
      skipsInvisible_(options & SRCHFS_SKIPINVISIBLE),
      skipsPackages_(options & SRCHFS_SKIPPACKAGES),
      partial_(partial),
      wantsFinderInfo_(wantsFinderInfo),
      valueIsAscii_(isAscii(nameValue)),
      loweredValue_(std::move(nameValue)) {
    // A negated search wants the very names this test would drop, so clearing the value lets every
    // name through.
    if (options & SRCHFS_NEGATEPARAMS) loweredValue_.clear();
    std::transform(loweredValue_.begin(), loweredValue_.end(), loweredValue_.begin(), AsciiCase::lower);
}

bool WalkFilter::mayMatchName(std::string_view name) const {
    if (loweredValue_.empty() || !valueIsAscii_) return true;
    // Folding beyond ASCII can equate different bytes, such as the Kelvin sign and k, so a byte
    // comparison could lose a match.
    if (!isAscii(name)) return true;
    return partial_ ? containsIgnoringAsciiCase(name, loweredValue_) : AsciiCase::equalsLowered(name, loweredValue_);
}

}  // namespace tavrin
