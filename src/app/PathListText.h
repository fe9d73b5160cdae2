#pragma once

#include <QString>

#include <vector>

#include "files/Path.h"

namespace tavrin {

// "[/a, /b c]": a list of items as the log lines show it.
QString pathListText(const std::vector<Path>& items);

}  // namespace tavrin
