#pragma once

#include <string>
#include <system_error>

namespace tavrin {

// Copying and moving that never replace what is at the destination. `to` names the new item
// itself. Copies keep the mode, the access and modification times and the user.* extended
// attributes; symbolic links are copied as links, folders with everything in them. A failed copy
// removes what it made and leaves the source as it was.
namespace SafeFileOperations {

// An attribute the destination refuses is logged as a warning and the copy goes on.
std::error_code copyItem(const std::string& from, const std::string& to);

// A rename where possible; across devices a copy, after which the source is removed only once the
// copy is whole and kept every attribute (else the move fails and the source stays). Source items
// that changed or appeared while the copy ran stay where they are, and the move fails.
std::error_code moveItem(const std::string& from, const std::string& to);

// Whether `destination` lies inside the folder `folder` or is the folder itself (links resolved).
bool isInside(const std::string& destination, const std::string& folder);

}  // namespace SafeFileOperations

}  // namespace tavrin
