#include "platform/HeldItem.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/Alerts.h"
#include "platform/Localizable.h"
#include "platform/SystemError.h"
#include "platform/WithoutTrailingSlash.h"
#include "utilities/Dispatch.h"

namespace tavrin {

namespace HeldItem {
namespace {

class HeldItemCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "held item"; }
    std::string message(int) const override { return "has been moved or replaced since it was shown"; }
};

// The folder part and the last component of a path; false for a path without a folder.
bool split(const std::string& path, std::string& folder, std::string& name) {
    const std::string trimmed = withoutTrailingSlash(path);
    const size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos) return false;
    folder = slash == 0 ? "/" : trimmed.substr(0, slash);
    name = trimmed.substr(slash + 1);
    return !name.empty() && name != "." && name != "..";
}

// The folder as the path reaches it now, with its status and that of the entry `name` in it.
FileDescriptor openWithStatus(const std::string& path, std::string& name, struct stat& folder, struct stat& item,
                              std::error_code& error) {
    std::string folderPath;
    if (!split(path, folderPath, name)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return {};
    }
    // O_PATH: acting in a folder needs no right to list it.
    FileDescriptor opened = FileDescriptor::openAt(AT_FDCWD, folderPath.c_str(), O_PATH | O_DIRECTORY, error);
    if (!opened) return {};
    if (::fstat(opened.get(), &folder) != 0 || ::fstatat(opened.get(), name.c_str(), &item, AT_SYMLINK_NOFOLLOW) != 0) {
        error = lastSystemError();
        return {};
    }
    return opened;
}

}  // namespace

std::optional<ItemIdentity> read(const std::string& path) {
    std::string name;
    struct stat folder {
    }, item{};
    std::error_code error;
    if (!openWithStatus(path, name, folder, item, error)) return std::nullopt;
    return ItemIdentity{uint64_t(item.st_dev), uint64_t(item.st_ino), uint64_t(folder.st_dev), uint64_t(folder.st_ino)};
}

FileDescriptor openFolder(const std::string& path, const ItemIdentity& identity, std::string& name,
                          std::error_code& error) {
    struct stat folder {
    }, item{};
    FileDescriptor opened = openWithStatus(path, name, folder, item, error);
    if (!opened) {
        // Gone from where it was read: moved, or its folder replaced by something without it.
        if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
            error = movedOrReplaced();
        return {};
    }
    const ItemIdentity now{uint64_t(item.st_dev), uint64_t(item.st_ino), uint64_t(folder.st_dev),
                           uint64_t(folder.st_ino)};
    if (now != identity) {
        error = movedOrReplaced();
        return {};
    }
    error.clear();
    return opened;
}

std::error_code movedOrReplaced() {
    static const HeldItemCategory category;
    return {1, category};
}

QString refusal(const QString& name) {
    return Localizable::text("“%1” has been moved or replaced since it was shown").arg(name);
}

void alertRefusal(const QString& name) {
    Dispatch::onMain([text = refusal(name)] { Alerts::shared()->run({AlertRequest::Style::warning, {}, text, {}, {}}); });
}

}  // namespace HeldItem

}  // namespace tavrin
