/*
 * Counts the items in a set of trashes and empties them, working through folder descriptors rather
 * than repeated path lookups. Counting throws at the first folder it cannot read, whereas emptying
 * carries on past failures and hands them back as one text. In each trash the items go first and
 * their info files after them, so that an item that could not be removed keeps the record of where
 * it came from. Emptyings take turns within the process.
 */
#include "platform/TrashMaintenance.h"

#include "platform/DirectoryEntries.h"
#include "platform/ExtendedAttributesSidecar.h"
#include "platform/FileDescriptor.h"
#include "platform/SystemError.h"
#include "platform/TreeRemoval.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <system_error>

namespace tavrin {

namespace TrashMaintenance {
namespace {

// A folder of a trash, opened without following a link, and why it could not be opened.
struct Folder {
    // Must stay declared before `descriptor`: members are initialised in declaration order, and
    // opening the descriptor writes into this one. Declared after it, the code would be reset to
    // "no error" and a failed open would lose its reason.
    std::error_code error;
    FileDescriptor descriptor;

    Folder(int parent, const char* name) : descriptor(FileDescriptor::openFolderAt(parent, name, O_NOFOLLOW, error)) {}

    bool isOpen() const { return descriptor.isOpen(); }
    int fd() const { return descriptor.get(); }
    // Kept apart from other failures because a trash, or a part of it, that does not exist has
    // nothing to empty or count.
    bool isMissing() const { return error == std::errc::no_such_file_or_directory; }
};

// Gathers the failures of one run over several trashes, so that trouble with one item or trash
// does not stop the rest.
class Emptying {
public:
    // A file that is already gone counts as removed. Callers rely on this, as they ask for info
    // files and a "directorysizes" that may never have existed.
    void removeFile(int parent, const std::string& name, const std::string& shownPath) {
        if (::unlinkat(parent, name.c_str(), 0) != 0 && errno != ENOENT) fail(shownPath, lastSystemError());
    }

    void empty(const TrashDirectory& trash) {
        Folder root(AT_FDCWD, trash.root.c_str());
        if (!root.isOpen()) {
            if (!root.isMissing()) fail(trash.root, root.error);
            return;
        }
        Folder files(root.fd(), "files");
        Folder info(root.fd(), "info");
        for (const auto* folder : {&files, &info}) {
            if (!folder->isOpen() && !folder->isMissing()) {
                fail(folder == &files ? trash.files() : trash.info(), folder->error);
            }
        }
        const std::optional<MountIdentity> filesMount =
            files.isOpen() ? MountIdentity::at(files.fd(), "") : std::optional<MountIdentity>();
        if (files.isOpen() && !filesMount) fail(trash.files(), lastSystemError());
        if (filesMount) {
            // Nothing below "files" is removed that lies on another mount than "files" itself.
            TreeRemoval removal(*filesMount);
            for (const auto& name : names(files, trash.files()).value_or(std::vector<std::string>{})) {
                const bool removed = removal.remove(files.fd(), name, trash.files() + "/" + name);
                // "a.txt" in "files" is described by "a.txt.trashinfo" in "info".
                if (removed && info.isOpen()) {
                    removeFile(info.fd(), name + ".trashinfo", trash.info() + "/" + name + ".trashinfo");
                }
            }
            for (const TreeRemoval::Failure& failure : removal.failures()) fail(failure.path, failure.reason);
        }
        if (info.isOpen()) {
            // Sweeps up info files left without an item, which the loop above cannot reach because
            // it goes by the names in "files".
            for (const auto& name : names(info, trash.info()).value_or(std::vector<std::string>{})) {
                static const std::string suffix = ".trashinfo";
                // A bare ".trashinfo" (10 characters) names no item and is skipped; "a.trashinfo"
                // (11) yields "a".
                if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
                const std::string item = name.substr(0, name.size() - suffix.size());
                struct stat st {};
                // The link itself is looked up, so a trashed link with a missing target still
                // counts as present.
                const bool itemGone = !files.isOpen() ||
                                      (::fstatat(files.fd(), item.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT);
                if (itemGone) removeFile(info.fd(), name, trash.info() + "/" + name);
            }
        }
        removeFile(root.fd(), "directorysizes", trash.root + "/directorysizes");
    }

    // Null when nothing failed, else "path: reason" entries joined by "; ".
    std::optional<std::string> report() const {
        if (failures_.empty()) return std::nullopt;
        std::string text;
        for (const auto& failure : failures_) text += (text.empty() ? "" : "; ") + failure;
        return text;
    }

private:
    // The folder's names; none when it cannot be read, which is noted as a failure. A folder
    // removed since it was opened (its listing answers ENOENT) holds nothing, and is no failure.
    std::optional<std::vector<std::string>> names(const Folder& folder, const std::string& shownPath) {
        std::error_code error;
        std::vector<std::string> result = DirectoryEntries::names(folder.fd(), error);
        if (!error) return result;
        if (error == std::errc::no_such_file_or_directory) return std::vector<std::string>{};
        fail(shownPath, error);
        return std::nullopt;
    }

    void fail(const std::string& path, std::error_code error) { fail(path, error.message()); }
    void fail(const std::string& path, const std::string& reason) { failures_.push_back(path + ": " + reason); }

    std::vector<std::string> failures_;
};

}  // namespace

// Adds up all the trashes or throws; a partial total is never returned.
size_t count(const std::vector<TrashDirectory>& trashes) {
    size_t total = 0;
    for (const auto& trash : trashes) {
        Folder files(AT_FDCWD, trash.files().c_str());
        if (!files.isOpen()) {
            if (files.isMissing()) continue;
            throw std::system_error(files.error, trash.files());
        }
        std::error_code error;
        const std::vector<std::string> names = DirectoryEntries::names(files.fd(), error);
        if (error) throw std::system_error(error, trash.files());
        // An item's "._" file went to the Trash with it and is no item of its own.
        for (const std::string& name : names)
            if (!ExtendedAttributes::isSidecarOfItem(files.fd(), name.c_str())) ++total;
    }
    return total;
}

std::optional<std::string> empty(const std::vector<TrashDirectory>& trashes) {
    // Two emptyings at once would each find items the other had just removed.
    static std::mutex oneAtATime;
    // Held until the report is built, so a second caller waits for the whole run, not just one
    // trash.
    const std::lock_guard turn(oneAtATime);
    Emptying emptying;
    for (const auto& trash : trashes) emptying.empty(trash);
    return emptying.report();
}

}  // namespace TrashMaintenance

}  // namespace tavrin
