#pragma once

#include "models/FinderTag.h"

#include <QSet>
#include <QStringList>

#include <optional>
#include <vector>

namespace tavrin {

// The tags an item shows. The Mac writes each tag of an item with its own colour, so the item's
// texts say what the Finder shows even where no copy of the Finder's tag list is at hand.
namespace ItemTags {

// The tag one of an item's texts stands for: the name before the first line break, coloured by the
// label number after it (no colour without one, or for one outside 0 to 7). An empty name is no
// tag.
std::optional<FinderTag> fromText(const QString& text);

// Every label whose name the item carries, as the label list colours it, and every other tag the
// item carries, made from its own text. Canonically equivalent spellings are one name; of several
// texts of one name that the list does not hold, the first serves.
QSet<FinderTag> shown(const QStringList& itemTexts, const std::vector<FinderTag>& labels);

}  // namespace ItemTags

}  // namespace tavrin
