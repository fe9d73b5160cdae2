#pragma once

#include <string>
#include <vector>

namespace tavrin {

// The items handed to the application at launch (the desktop passes dropped files as arguments):
// each argument is a path or a file URL. Answers their POSIX paths as bytes, absolute, in the
// order given. Other URLs, empty arguments and file URLs without a path ("file://"), and paths
// holding a NUL (a file URL's "%00") are skipped with a warning.
namespace OpenFilesRequest {

std::vector<std::string> pathsFromArguments(const std::vector<std::string>& arguments);

}  // namespace OpenFilesRequest

}  // namespace tavrin
