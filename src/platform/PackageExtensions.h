#pragma once

#include <string_view>

namespace tavrin {

// Whether a folder named with this extension (the text after the name's last ".") is a package;
// case does not matter ("Tool.APP" is one too).
bool isPackageExtension(std::string_view extension);

// Whether a folder with this name is a package by its extension; a leading "." begins no
// extension (".app" is a hidden folder, not a package).
bool hasPackageExtension(std::string_view name);

}  // namespace tavrin
