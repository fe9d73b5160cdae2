#pragma once

#include <QString>

#include <system_error>

namespace tavrin {

// The one check that every new name passes before anything is renamed: a name is a single path
// component, not empty, not "." or "..", without "/" or NUL, and at most 255 bytes as stored.
enum class FileNameError {
    empty = 1,
    dotName,
    containsSeparator,
    containsNul,
    tooLong,
};

const std::error_category& fileNameCategory();
std::error_code make_error_code(FileNameError error);

}  // namespace tavrin

template <>
struct std::is_error_code_enum<tavrin::FileNameError> : std::true_type {};

namespace tavrin {

// No error when `name` may be given to an item; otherwise what is wrong with it.
std::error_code checkFileName(const QString& name);

}  // namespace tavrin
