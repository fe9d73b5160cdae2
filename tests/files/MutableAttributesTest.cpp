/*
 * Checks the editable copies of a file's basic and Finder attributes. A copy starts without
 * changes, setters raise its hasChanges flag even when the value stays the same, and later changes
 * on disk do not reach it. The tests build both copies from the default file system's attributes
 * for one path, then edit either the copies or the file and look at the other side.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ExtendedAttributes.h"
#include "support/TempDir.h"
#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "support/PathOf.h"
#include "files/Files.h"
#include "files/MutableAppleAttributes.h"
#include "files/MutableBasicAttributes.h"

using namespace tavrin;

namespace {

// Kept together so that an edit can touch either copy and the test can see that the other one
// stays unchanged.
struct Copies {
    MutableBasicAttributes basic;
    MutableAppleAttributes finder;
};

// The attributes are dereferenced directly, so the path must name an existing item.
Copies copiesOf(const Path& path) {
    const auto& fileSystem = FileSystems::defaultFileSystem();
    return {MutableBasicAttributes(*fileSystem->basicAttributes(path)),
            MutableAppleAttributes(*fileSystem->finderAttributes(path))};
}

}  // namespace

TEST(MutableAttributes, EveryAssignmentRaisesHasChangesEvenOfTheSameValue) {
    TempDir dir;
    const Path path = pathOf(dir.write("a.txt", "data"));
    // Each edit assigns the value just read, so a setter that compares old and new would fail.
    // Edits 0 to 5 belong to the basic copy, 6 to 16 to the Finder copy.
    const std::function<void(Copies&)> sameValueEdits[] = {
        [](Copies& c) { c.basic.setCreationDate(c.basic.creationDate()); },
        [](Copies& c) { c.basic.setLastModifiedDate(c.basic.lastModifiedDate()); },
        [](Copies& c) { c.basic.setLastAccessedDate(c.basic.lastAccessedDate()); },
        [](Copies& c) { c.basic.setInvisible(c.basic.isInvisible()); },
        [](Copies& c) { c.basic.setExtensionHidden(c.basic.isExtensionHidden()); },
        [](Copies& c) { c.basic.raiseHasChanges(); },
        [](Copies& c) { c.finder.setComments(c.finder.comments()); },
        [](Copies& c) { c.finder.setStationary(c.finder.isStationary()); },
        [](Copies& c) { c.finder.setIcon(c.finder.icon()); },
        [](Copies& c) { c.finder.setCreatorCode(c.finder.creatorCode()); },
        [](Copies& c) { c.finder.setTypeCode(c.finder.typeCode()); },
        [](Copies& c) { c.finder.setTags(c.finder.tags()); },
        [](Copies& c) { c.finder.setKind(c.finder.kind()); },
        [](Copies& c) { c.finder.setLocked(c.finder.isLocked()); },
        [](Copies& c) { c.finder.setNameLocked(c.finder.isNameLocked()); },
        [](Copies& c) { c.finder.setLastBackupDate(c.finder.lastBackupDate()); },
        [](Copies& c) { c.finder.raiseHasChanges(); },
    };
    int index = 0;
    for (const auto& edit : sameValueEdits) {
        // New copies for each edit, because a flag raised by the previous one would hide a setter
        // that raises none.
        Copies copies = copiesOf(path);
        EXPECT_FALSE(copies.basic.hasChanges());
        EXPECT_FALSE(copies.finder.hasChanges());
        edit(copies);
        // Together the two checks require exactly one raised flag.
        EXPECT_TRUE(copies.basic.hasChanges() || copies.finder.hasChanges()) << "edit " << index;
        EXPECT_FALSE(copies.basic.hasChanges() && copies.finder.hasChanges()) << "edit " << index;
        ++index;
    }
}

TEST(MutableAttributes, CopiesAreDetachedFromTheDisk) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const Path path = pathOf(dir.write("a.txt", "data"));
    Files::setComment(path, QString("before"));
    Copies copies = copiesOf(path);
    // The file changes after the copies are taken: its comment is replaced and its data grows from
    // 4 to 16 bytes.
    Files::setComment(path, QString("after"));
    dir.write("a.txt", "much longer data");

    EXPECT_EQ(copies.finder.comments(), "before");
    EXPECT_EQ(copies.basic.totalSize().actual, 4);
    // The copy knows the comment's text but offers no extended attributes, neither as present nor
    // by value.
    EXPECT_FALSE(copies.finder.hasExtendedAttribute(ExtendedAttributes::finderComment));
    EXPECT_FALSE(copies.finder.extendedAttribute(ExtendedAttributes::finderComment).has_value());
}
