#include "models/FinderTag.h"

namespace tavrin {

size_t qHash(const FinderTag& tag, size_t seed) {
    // Name, then whether there is a colour, then the colour: equal tags hash alike.
    if (!tag.color()) return qHashMulti(seed, tag.name(), 0);
    return qHashMulti(seed, tag.name(), 1, tag.color()->hex());
}

}  // namespace tavrin
