#include "platform/RenameWithoutReplacing.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace tavrin;

namespace {

std::string folded(const std::string& name) {
    std::string lowered = name;
    for (char& c : lowered) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// One folder of a case-insensitive volume, kept in memory: names are looked up without case and
// keep the spelling they were given. It behaves as the kernel's own drivers do (every spelling is
// the item's one inode, the no-replace flag is taken) or as a FUSE driver without rename2 does
// (each spelling gets an inode number of its own, the flag is refused with EINVAL, and so are
// hard links).
class CaseInsensitiveFolder : public RenameWithoutReplacing::Calls {
public:
    enum class Driver {
        kernel,
        fuse
    };
    static constexpr int folder = 3;

    explicit CaseInsensitiveFolder(Driver driver) : driver_(driver) {}

    void add(const std::string& name, off_t size, time_t modified = 1000) {
        auto item = std::make_shared<Item>(Item{nextInode_++, S_IFREG | 0644, size, modified});
        entries_[folded(name)] = {name, item};
    }
    std::map<std::string, off_t> listing() const {
        std::map<std::string, off_t> names;
        for (const auto& [key, entry] : entries_) names[entry.spelling] = entry.item->size;
        return names;
    }
    // Runs after every rename that succeeds, with the new name.
    std::function<void(const std::string&)> afterRename;

    int renameNoReplace(int, const char* from, int, const char* to) const override {
        if (driver_ == Driver::fuse) return EINVAL;
        if (!entries_.count(folded(from))) return ENOENT;
        if (entries_.count(folded(to))) return EEXIST;
        return move(from, to);
    }
    int renameReplacing(int, const char* from, int, const char* to) const override {
        if (!entries_.count(folded(from))) return ENOENT;
        return move(from, to);
    }
    int link(int, const char* from, int, const char* to) const override {
        if (driver_ == Driver::fuse) return EPERM;
        if (!entries_.count(folded(from))) return ENOENT;
        if (entries_.count(folded(to))) return EEXIST;
        entries_[folded(to)] = {to, entries_.at(folded(from)).item};
        return 0;
    }
    int remove(int, const char* name, bool) const override { return entries_.erase(folded(name)) ? 0 : ENOENT; }
    int makePlaceholder(int, const char* name, bool, struct stat& made) const override {
        if (entries_.count(folded(name))) return EEXIST;
        entries_[folded(name)] = {name, std::make_shared<Item>(Item{nextInode_++, S_IFREG | 0600, 0, 2000})};
        return status(folder, name, made);
    }
    int status(int, const char* name, struct stat& status) const override {
        status = {};
        status.st_dev = 1;
        if (name[0] == 0) {
            status.st_ino = 1;
            status.st_mode = S_IFDIR | 0755;
            return 0;
        }
        const auto found = entries_.find(folded(name));
        if (found == entries_.end()) return ENOENT;
        const Item& item = *found->second.item;
        status.st_ino = driver_ == Driver::kernel ? item.inode : inodeOfSpelling(name);
        status.st_mode = item.mode;
        status.st_size = item.size;
        status.st_mtim = {item.modified, 0};
        status.st_ctim = {item.modified, 0};
        return 0;
    }
    int lists(int, const char* name, bool& listed) const override {
        listed = false;
        for (const auto& [key, entry] : entries_) listed = listed || entry.spelling == name;
        return 0;
    }

private:
    struct Item {
        ino_t inode;
        mode_t mode;
        off_t size;
        time_t modified;
    };
    struct Entry {
        std::string spelling;
        std::shared_ptr<Item> item;
    };

    int move(const std::string& from, const std::string& to) const {
        Entry entry = entries_.at(folded(from));
        entries_.erase(folded(from));
        entry.spelling = to;
        entries_[folded(to)] = entry;
        if (afterRename) afterRename(to);
        return 0;
    }
    ino_t inodeOfSpelling(const std::string& name) const {
        auto [found, added] = spellings_.emplace(name, nextInode_);
        if (added) ++nextInode_;
        return found->second;
    }

    Driver driver_;
    mutable std::map<std::string, Entry> entries_;
    mutable std::map<std::string, ino_t> spellings_;
    mutable ino_t nextInode_ = 100;
};

using Driver = CaseInsensitiveFolder::Driver;

std::error_code renameIn(const CaseInsensitiveFolder& folder, const char* from, const char* to) {
    return RenameWithoutReplacing::rename(CaseInsensitiveFolder::folder, from, CaseInsensitiveFolder::folder, to,
                                          folder);
}

class RenameOnACaseInsensitiveVolume : public ::testing::TestWithParam<Driver> {};

INSTANTIATE_TEST_SUITE_P(Drivers, RenameOnACaseInsensitiveVolume, ::testing::Values(Driver::kernel, Driver::fuse),
                         [](const auto& info) { return info.param == Driver::kernel ? "Kernel" : "Fuse"; });

TEST_P(RenameOnACaseInsensitiveVolume, AChangeOfCaseOnlyRenamesTheItem) {
    CaseInsensitiveFolder folder(GetParam());
    folder.add("Photo.jpg", 7);
    EXPECT_FALSE(renameIn(folder, "Photo.jpg", "photo.jpg"));
    EXPECT_EQ(folder.listing(), (std::map<std::string, off_t>{{"photo.jpg", 7}}));
}

TEST_P(RenameOnACaseInsensitiveVolume, AnotherItemUnderTheNameIsNeverReplaced) {
    // With equal sizes the other item looks the same as the source in every fact but its name,
    // and where a driver numbers each spelling apart only the attempt can tell: the item goes
    // back to its name, and both stay as they were.
    for (const off_t otherSize : {off_t(2), off_t(1)}) {
        SCOPED_TRACE(otherSize);
        CaseInsensitiveFolder folder(GetParam());
        folder.add("a.jpg", 1);
        folder.add("b.jpg", otherSize);
        EXPECT_EQ(renameIn(folder, "a.jpg", "B.jpg"), std::errc::file_exists);
        EXPECT_EQ(folder.listing(), (std::map<std::string, off_t>{{"a.jpg", 1}, {"b.jpg", otherSize}}));
    }
}

// Someone else takes the name while the item is under its temporary name. On such a volume that
// also takes the item's old name, so the item stays where it is, nothing is replaced, and the
// log says where the item is.
TEST_P(RenameOnACaseInsensitiveVolume, ANameTakenWhileTheItemIsAwayReplacesNothing) {
    CaseInsensitiveFolder folder(GetParam());
    folder.add("Photo.jpg", 7);
    folder.add("other.jpg", 5);
    std::string temporary;
    folder.afterRename = [&](const std::string& name) {
        if (name.rfind(".tavrin-rename-", 0) == 0 && temporary.empty()) {
            temporary = name;
            folder.add("PHOTO.JPG", 3);
        }
    };
    LogCapture log;
    EXPECT_EQ(renameIn(folder, "Photo.jpg", "photo.jpg"), std::errc::file_exists);
    ASSERT_FALSE(temporary.empty());
    EXPECT_EQ(folder.listing(), (std::map<std::string, off_t>{{"PHOTO.JPG", 3}, {temporary, 7}, {"other.jpg", 5}}));
    EXPECT_TRUE(log.contains("rename left the item under a temporary name. name=Photo.jpg temporary=" + temporary +
                             " error=File exists"));
}

TEST_P(RenameOnACaseInsensitiveVolume, OtherRenamesKeepTheirAnswers) {
    CaseInsensitiveFolder folder(GetParam());
    folder.add("x", 1);
    EXPECT_FALSE(renameIn(folder, "x", "y"));
    EXPECT_EQ(renameIn(folder, "missing", "other"), std::errc::no_such_file_or_directory);
    EXPECT_EQ(folder.listing(), (std::map<std::string, off_t>{{"y", 1}}));
}

}  // namespace
