#pragma once

#include <QString>

#include <vector>

#include "files/Path.h"

// "[/a, /b c]": a list of items as the log lines show it.
QString pathListText(const std::vector<Path>& items);
