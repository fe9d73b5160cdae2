#pragma once

#include <QString>

#include <unicode/coll.h>

#include <compare>
#include <memory>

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

private:
    std::unique_ptr<icu::Collator> collator_;
};

}  // namespace tavrin::list
