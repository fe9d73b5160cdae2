#include "platform/ParentFolder.h"

#include <string_view>
#include <system_error>

namespace tavrin {

ParentFolder::Entry ParentFolder::entryOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash + 1 == path.size()) return {AT_FDCWD, path.data()};
    const std::string_view folder(path.data(), slash == 0 ? 1 : slash);
    // A folder that could not be opened is not tried again for each of its items.
    if (folder != path_) {
        path_ = folder;
        std::error_code error;
        folder_ = FileDescriptor::openAt(AT_FDCWD, path_.c_str(), O_PATH | O_DIRECTORY, error);
        statusRead_ = folder_ && ::fstat(folder_.get(), &status_) == 0;
    }
    if (!folder_) return {AT_FDCWD, path.data()};
    return {folder_.get(), path.data() + slash + 1};
}

}  // namespace tavrin
