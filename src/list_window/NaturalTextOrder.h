#pragma once

#include <QString>

#include <unicode/coll.h>

#include <compare>
#include <memory>
#include <string>

namespace tavrin::list {

// Orders texts as a person reads them in the user's language: case and accents aside at first,
// runs of digits by their value ("e9" before "e10").
class NaturalTextOrder {
public:
    NaturalTextOrder();
    ~NaturalTextOrder();
    NaturalTextOrder(const NaturalTextOrder&) = delete;
    NaturalTextOrder& operator=(const NaturalTextOrder&) = delete;

    std::weak_ordering compare(const QString& a, const QString& b) const;

    // Whether sort keys are to be had: false when the language's rules could not be loaded, and
    // `compare` orders by case-blind code points instead.
    bool hasSortKeys() const { return collator_ != nullptr; }
    // Appends the text's sort key to `keys`: keys compared byte by byte (shorter first on a tie)
    // order as `compare` does, so a long list is sorted with one key per row instead of a
    // collation per comparison.
    void appendSortKey(const QString& text, std::string& keys) const;

private:
    std::unique_ptr<icu::Collator> collator_;
};

}  // namespace tavrin::list
