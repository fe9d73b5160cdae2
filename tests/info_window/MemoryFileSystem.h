/*
 * Keeps a map from POSIX path strings to item values and serves it through the FileSystem
 * interface: reads hand out snapshots, writes change the map. Basic writes, Finder writes and
 * moves first go through failing(), which runs the hook, logs and counts the call and returns a
 * planned failure if one matches. The writer then locks the map and acts. The mutex is not
 * recursive, so failing() and item() must be called without it held, and existing() with it held.
 * The object must be owned by a shared_ptr, since paths and Finder views are made from
 * shared_from_this().
 */
#pragma once

#include <QFile>
#include <QUrl>

#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "files/AppleAttributeView.h"
#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "files/MutableBasicAttributes.h"

namespace tavrin {

// Items held in memory, written back as the default file system writes them (a basic copy only
// when it has changes; the comment, type and creator of a Finder view where they differ), and
// made to fail at a chosen call, so that every step of an apply and its rollback can be watched.
class MemoryFileSystem : public FileSystem, public std::enable_shared_from_this<MemoryFileSystem> {
public:
    struct Item {
        std::optional<QDateTime> creation;
        QDateTime modified;
        QDateTime accessed;
        bool invisible = false;
        bool extensionHidden = false;
        std::optional<QString> comment;
        std::optional<QString> type;
        std::optional<QString> creator;
        std::optional<QString> kind;

        // Compares every field, so one comparison of whole items shows whether a rollback restored
        // everything.
        friend bool operator==(const Item&, const Item&) = default;
        // GoogleTest finds this by argument-dependent lookup and uses it to print an item when an
        // expectation fails.
        friend void PrintTo(const Item& item, std::ostream* out) {
            // Quotes tell an empty value from an absent one: an empty comment prints as "" and a
            // missing one as none.
            const auto text = [](const std::optional<QString>& value) {
                return value ? "\"" + value->toStdString() + "\"" : std::string("none");
            };
            *out << "{modified " << item.modified.toString(Qt::ISODateWithMs).toStdString() << ", accessed "
                 << item.accessed.toString(Qt::ISODateWithMs).toStdString() << ", invisible " << item.invisible
                 << ", extension hidden " << item.extensionHidden << ", comment " << text(item.comment) << ", type "
                 << text(item.type) << ", creator " << text(item.creator) << "}";
        }
    };

    enum class Call {
        basic,
        finder,
        move
    };

    // The `occurrence`th call of `call` (counted from 1) throws `error` (move answers it). With
    // `partly`, a basic write sets the dates and a Finder write the comment before failing.
    struct Failure {
        Call call;
        int occurrence;
        std::error_code error;
        bool partly = false;
    };

    Path path(const std::string& posixPath) { return Path(shared_from_this(), Path::fileUrl(posixPath)); }

    // Adds the item, or replaces the one already at that path. This is neither logged nor counted,
    // so setting up a test does not shift the occurrence numbers of planned failures.
    void put(const std::string& posixPath, Item item) {
        std::lock_guard lock(mutex_);
        items_[posixPath] = std::move(item);
    }
    // Returns a copy taken under the lock, so the caller can go on using it while another thread
    // writes.
    std::optional<Item> item(const std::string& posixPath) const {
        std::lock_guard lock(mutex_);
        const auto found = items_.find(posixPath);
        if (found == items_.end()) return std::nullopt;
        return found->second;
    }
    // Occurrences are counted from the creation of the file system, not from this call: after two
    // moves, a failure planned for move 2 no longer fires.
    void failAt(Failure failure) { failures_.push_back(failure); }
    // Each call as it was made: "basic", "finder", "move".
    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Runs before every write; a test can hold a write back with it.
    std::function<void()> beforeWrite;
    // Dates after it are kept as it, as a file system with a limited range keeps them.
    std::optional<QDateTime> latestDate;

    QString separator() const override { return QStringLiteral("/"); }
    Path rootPath() const override {
        // In a const method shared_from_this() yields a pointer to const, so the const is cast
        // away to build the same kind of Path as path() does.
        return Path(std::const_pointer_cast<MemoryFileSystem>(shared_from_this()), Path::fileUrl("/"));
    }
    bool exists(const Path& path) const override { return item(path.posixPath()).has_value(); }
    // Creating does nothing here; items appear through put() or as the target of a move.
    void createFile(const Path&) override {}
    void createDirectory(const Path&) override {}
    bool isDirectory(const Path&) const override { return false; }
    std::shared_ptr<const BasicAttributeView> basicAttributes(const Path& path) const override {
        const auto found = item(path.posixPath());
        // The view owns a copy of the item, so a view read before a write still gives the old
        // values afterwards. A missing item gives a null pointer, not an exception.
        return found ? std::make_shared<BasicView>(*found) : nullptr;
    }
    std::shared_ptr<const PosixFileAttributeView> posixAttributes(const Path&) const override { return nullptr; }
    std::shared_ptr<const AppleAttributeView> finderAttributes(const Path& path) const override {
        const auto found = item(path.posixPath());
        if (!found) return nullptr;
        return std::make_shared<FinderView>(
            *found, std::static_pointer_cast<const MemoryFileSystem>(shared_from_this()), path.posixPath());
    }
    std::shared_ptr<const FullAttributeView> allAttributes(const Path&) const override { return nullptr; }
    std::optional<QString> volumeName(const Path&) const override { return QStringLiteral("Memory"); }
    std::optional<std::error_code> copy(const Path&, const Path&) override { return std::nullopt; }

    MoveResult move(const Path& from, const Path& to) override {
        // A planned failure is answered before the map is looked at, so it wins over the two
        // errors below and leaves both paths untouched.
        if (auto error = failing(Call::move)) return MoveResult::failure(error->error);
        std::lock_guard lock(mutex_);
        // The target is checked first, so an existing item is never overwritten, and moving an
        // item onto its own path answers file_exists.
        if (items_.contains(to.posixPath())) return MoveResult::failure(std::make_error_code(std::errc::file_exists));
        const auto found = items_.find(from.posixPath());
        if (found == items_.end())
            return MoveResult::failure(std::make_error_code(std::errc::no_such_file_or_directory));
        items_[to.posixPath()] = found->second;
        items_.erase(from.posixPath());
        return MoveResult::success();
    }

    void updateBasicAttributes(const Path& path, const BasicAttributeView& values) override {
        // Must come before the early return below, so that a write without changes is still logged
        // and counted, and before the lock, which failing() takes itself.
        const auto failure = failing(Call::basic);
        const auto* copy = dynamic_cast<const MutableBasicAttributes*>(&values);
        // Values that are not a MutableBasicAttributes, or one without changes, write nothing. A
        // planned failure skips this exit, so it also strikes a write that would have changed
        // nothing.
        if (!failure && (!copy || !copy->hasChanges())) return;
        std::lock_guard lock(mutex_);
        // Throws no_such_file_or_directory for a missing item, even when another error was planned
        // for this call.
        Item& item = existing(path);
        if (!failure || failure->partly) {
            // With latestDate in 2040, a date in 2100 is stored as 2040 and one in 2030 stays as
            // it is. The creation date below is not limited this way.
            const auto kept = [this](const QDateTime& date) { return latestDate ? std::min(date, *latestDate) : date; };
            item.modified = kept(values.lastModifiedDate());
            item.accessed = kept(values.lastAccessedDate());
        }
        // Thrown after the dates and before the rest, so a partial failure leaves new dates beside
        // the old creation date and flags.
        if (failure) throw std::system_error(failure->error);
        // An absent creation date keeps the stored one instead of clearing it.
        if (values.creationDate()) item.creation = values.creationDate();
        item.invisible = values.isInvisible();
        item.extensionHidden = values.isExtensionHidden();
    }
    void updatePosixAttributes(const Path&, const PosixFileAttributeView&) override {}
    void updateFinderAttributes(const Path& path, const AppleAttributeView& values) override {
        const auto failure = failing(Call::finder);
        std::lock_guard lock(mutex_);
        Item& item = existing(path);
        // Takes the comment held in the view. A FinderView's comments() would call item() and lock
        // mutex_ a second time on this thread. An absent comment clears the stored one.
        if (!failure || failure->partly) item.comment = values.commentsWhenRead();
        if (failure) throw std::system_error(failure->error);
        item.type = values.typeCode();
        item.creator = values.creatorCode();
    }
    std::optional<std::vector<Path>> contentsOf(const Path&) const override { return std::nullopt; }

private:
    struct BasicView : BasicAttributeView {
        Item item;
        explicit BasicView(Item item) : item(std::move(item)) {}
        std::optional<QDateTime> creationDate() const override { return item.creation; }
        QDateTime lastModifiedDate() const override { return item.modified; }
        QDateTime lastAccessedDate() const override { return item.accessed; }
        bool isDirectory() const override { return false; }
        bool isSymbolicLink() const override { return false; }
        bool isRegularFile() const override { return true; }
        bool isOther() const override { return false; }
        bool isInvisible() const override { return item.invisible; }
        bool isExtensionHidden() const override { return item.extensionHidden; }
        FileSize totalSize() const override { return FileSize{12, 4096}; }
    };

    // As the real view: codes from the reading, the comment live, with the one read kept.
    struct FinderView : AppleAttributeView {
        Item item;
        // Weak, so that a view kept by a test does not keep the file system alive.
        std::weak_ptr<const MemoryFileSystem> fileSystem;
        std::string path;
        FinderView(Item item, std::weak_ptr<const MemoryFileSystem> fileSystem, std::string path)
            : item(std::move(item)), fileSystem(std::move(fileSystem)), path(std::move(path)) {}
        std::optional<QString> comments() const override {
            const auto owner = fileSystem.lock();
            // Looks the item up again on each call, so a comment written after the view was made
            // shows here, while commentsWhenRead() keeps the old one. If the file system or the
            // item is gone, there is no comment.
            const auto now = owner ? owner->item(path) : std::nullopt;
            return now ? now->comment : std::nullopt;
        }
        std::optional<QString> commentsWhenRead() const override { return item.comment; }
        bool isStationary() const override { return false; }
        FileIcon icon() const override { return {}; }
        std::optional<QString> creatorCode() const override { return item.creator; }
        std::optional<QString> typeCode() const override { return item.type; }
        QSet<FinderTag> tags() const override { return {}; }
        std::optional<QString> kind() const override { return item.kind; }
        bool isLocked() const override { return false; }
        bool isNameLocked() const override { return false; }
        bool isAlias() const override { return false; }
        bool isPackage() const override { return false; }
        std::optional<QDateTime> lastBackupDate() const override { return std::nullopt; }
        FileSize dataSize() const override { return FileSize{12, 4096}; }
        std::optional<FileSize> resourceSize() const override { return std::nullopt; }
        bool hasExtendedAttribute(const std::string&) const override { return false; }
        std::optional<QByteArray> extendedAttribute(const std::string&) const override { return std::nullopt; }
    };

    std::optional<Failure> failing(Call call) {
        // Runs before the lock is taken, so a hook that blocks holds back this write while other
        // threads can still read items and the log.
        if (beforeWrite) beforeWrite();
        std::lock_guard lock(mutex_);
        // Logged before the failure is looked up, so failed calls appear in calls() too.
        calls_.push_back(call == Call::basic ? "basic" : call == Call::finder ? "finder"
                                                                              : "move");
        // Each kind has its own count, starting from 0. A failure planned for basic call 2 lets
        // the first basic write pass and strikes the second, however many moves come between them.
        const int occurrence = ++counts_[call];
        for (const Failure& failure : failures_)
            if (failure.call == call && failure.occurrence == occurrence) return failure;
        return std::nullopt;
    }

    // The caller must hold mutex_ for as long as it uses the reference, since a move could erase
    // the item.
    Item& existing(const Path& path) {
        const auto found = items_.find(path.posixPath());
        if (found == items_.end()) throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory));
        return found->second;
    }

    // Mutable so that const readers such as item() and calls() can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, Item> items_;
    std::vector<Failure> failures_;
    std::map<Call, int> counts_;
    std::vector<std::string> calls_;
};

}  // namespace tavrin
