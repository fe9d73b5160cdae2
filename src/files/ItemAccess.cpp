/*
 * Settles which path text system calls get: one through an opened folder's descriptor when the
 * path carries an identity, else its own text. The descriptor belongs to the object, so the texts
 * handed out work only while it lives.
 */
#include "files/ItemAccess.h"

#include "platform/HeldItem.h"
#include "platform/WithoutTrailingSlash.h"

namespace tavrin {

namespace {

// The folder part of a path's text and its last component.
std::pair<std::string, std::string> folderAndName(const std::string& posixPath) {
    const std::string trimmed = withoutTrailingSlash(posixPath);
    const size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos) return {std::string(), trimmed};
    // "/a/b" gives "/a" and "b"; for "/a" the slash is at 0, where substr would leave the folder
    // empty instead of "/".
    return {slash == 0 ? "/" : trimmed.substr(0, slash), trimmed.substr(slash + 1)};
}

}  // namespace

ItemAccess::ItemAccess(const Path& path) {
    std::error_code error;
    *this = ItemAccess(path, error);
    if (error) throw std::system_error(error, path.description().toStdString());
}

ItemAccess::ItemAccess(const Path& path, std::error_code& error) : path_(path.posixPath()) {
    error.clear();
    if (!path.identity()) return;
    std::string name;
    folder_ = HeldItem::openFolder(path_, *path.identity(), name, error);
    if (!folder_) return;
    // Taken before path_ is replaced below: pathOf compares folders as text, and the descriptor's
    // form would match none.
    folderText_ = folderAndName(path_).first;
    path_ = FileDescriptor::procPath(folder_.get(), name.c_str());
}

std::string ItemAccess::pathOf(const Path& other) const {
    std::string text = other.posixPath();
    if (!folder_) return text;
    const auto [folder, name] = folderAndName(text);
    return folder == folderText_ ? FileDescriptor::procPath(folder_.get(), name.c_str()) : text;
}

}  // namespace tavrin
