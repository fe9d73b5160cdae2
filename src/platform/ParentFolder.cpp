#include "platform/ParentFolder.h"

#include <string_view>
#include <system_error>

namespace tavrin {

ParentFolder::Entry ParentFolder::entryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size()) return {AT_FDCWD, path.c_str()};
    const std::string_view folder(path.data(), slash == 0 ? 1 : slash);
    // A folder that could not be opened is not tried again for each of its items.
    if (folder != path_) {
        path_ = folder;
        std::error_code error;
        folder_ = FileDescriptor::openAt(AT_FDCWD, path_.c_str(), O_PATH | O_DIRECTORY, error);
        statusRead_ = folder_ && ::fstat(folder_.get(), &status_) == 0;
    }
    if (!folder_) return {AT_FDCWD, path.c_str()};
    return {folder_.get(), path.c_str() + slash + 1};
}

}  // namespace tavrin
