#pragma once

#include <string>
#include <system_error>

namespace tavrin {

// Throws std::system_error for a failed system call's errno (generic category), `what` naming the
// call or the path it failed on.
[[noreturn]] inline void throwSystemError(int code, const std::string& what) {
    throw std::system_error(code, std::generic_category(), what);
}

}  // namespace tavrin
