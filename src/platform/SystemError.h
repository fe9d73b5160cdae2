#pragma once

#include <cerrno>
#include <string>
#include <system_error>

namespace tavrin {

// The error of the system call that just failed: errno in the generic category. The system-call
// wrappers of the platform layer answer these.
inline std::error_code lastSystemError() { return {errno, std::generic_category()}; }

// Throws std::system_error for a failed system call's errno (generic category), `what` naming the
// call or the path it failed on. Only for the services whose callers expect the exception: moving
// to the Trash and counting it, and the attribute and date writes behind the write-back.
[[noreturn]] inline void throwSystemError(int code, const std::string& what) {
    throw std::system_error(code, std::generic_category(), what);
}

}  // namespace tavrin
