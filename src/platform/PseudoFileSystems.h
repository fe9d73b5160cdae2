#pragma once

namespace tavrin {

// Whether the file system with this statfs type holds kernel views rather than files
// (proc, sysfs, cgroups, debugfs, ...): nothing there is worth searching.
bool isPseudoFileSystem(long type);

}  // namespace tavrin
