#pragma once

#include <string_view>

// Whether a folder named with this extension (the text after the name's last ".") is a package;
// case does not matter ("Tool.APP" is one too).
bool isPackageExtension(std::string_view extension);
