#pragma once

#include <string>
#include <system_error>

namespace tavrin {

// Copying and moving that never replace what is at the destination. `to` names the new item
// itself. Copies keep the mode, the access and modification times and the user.* extended
// attributes; symbolic links are copied as links, folders with everything in them. A failed copy
// removes what it made and leaves the source as it was.
//
// Both work relative to descriptors of the folders they open themselves: the folders holding
// `from` and `to` are reached by their paths as given, and below them nothing is reached by path
// text again. Every item is opened without following a link (a folder or file swapped for a link
// while the copy runs fails it with EBUSY), only regular files are read (never a FIFO or a
// device), and modes, times and attributes are set through the descriptor of what the copy made.
// A folder the copy made and finds replaced by another one (another owner's) fails it with EBUSY.
namespace SafeFileOperations {

// An attribute the destination refuses is logged as a warning and the copy goes on.
std::error_code copyItem(const std::string& from, const std::string& to);

// A rename where possible (also a change of case only on a case-insensitive volume); across
// devices a copy, after which the source is removed only once the copy is whole and kept every
// attribute (else the move fails and the source stays). Only the items the copy read are
// removed, each by its folder's descriptor and only while it is the same inode, unchanged since
// its copy began; what changed or appeared meanwhile stays, as does anything on another mount,
// and the move fails.
std::error_code moveItem(const std::string& from, const std::string& to);

}  // namespace SafeFileOperations

}  // namespace tavrin
