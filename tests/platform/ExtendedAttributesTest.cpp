/*
 * Writes, reads and removes extended attributes on temporary files and checks how absence and
 * failure are told apart. A missing attribute reads as an empty optional, while removing one that
 * is not there, or writing to a missing file, throws `std::system_error`.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "platform/ExtendedAttributes.h"
#include "support/TempDir.h"

using namespace tavrin;

TEST(ExtendedAttributes, RoundTripsMissingAndEmptyValues) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string file = dir.write("a.txt", "x");
    EXPECT_FALSE(ExtendedAttributes::get(file, "com.example.none").has_value());

    // The length is given because the first byte is NUL, where a C string would end. It shows that
    // values are treated as bytes and not as text.
    const QByteArray bytes("\x00\x01\xffzz", 5);
    ExtendedAttributes::set(file, ExtendedAttributes::finderInfo, bytes);
    EXPECT_EQ(ExtendedAttributes::get(file, ExtendedAttributes::finderInfo), bytes);

    ExtendedAttributes::set(file, "com.example.empty", QByteArray());
    auto empty = ExtendedAttributes::get(file, "com.example.empty");
    // An attribute with an empty value exists, so the optional must hold an empty array rather
    // than nothing.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());

    ExtendedAttributes::remove(file, ExtendedAttributes::finderInfo);
    EXPECT_FALSE(ExtendedAttributes::get(file, ExtendedAttributes::finderInfo).has_value());
}

TEST(ExtendedAttributes, StoresUnderTheUserNamespace) {
    // Linux requires a namespace prefix on attribute names, and `user.` is the one open to
    // ordinary processes.
    EXPECT_EQ(ExtendedAttributes::linuxName("com.apple.FinderInfo"), "user.com.apple.FinderInfo");
}

TEST(ExtendedAttributes, RemovingOrWritingWhatCannotBeThrowsThePlatformError) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string file = dir.write("a.txt");
    try {
        ExtendedAttributes::remove(file, "com.example.none");
        // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL() << "expected an error";
    } catch (const std::system_error& e) {
        // ENODATA is what Linux answers for an attribute that does not exist.
        EXPECT_EQ(e.code().value(), ENODATA);
    }
    EXPECT_THROW(ExtendedAttributes::set(dir.file("missing"), "com.example.x", "1"), std::system_error);
}

TEST(ExtendedAttributes, GetExistingReadsMissingAsNoneButThrowsOtherFailures) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string file = dir.write("a.txt");
    EXPECT_FALSE(ExtendedAttributes::getExisting(file, ExtendedAttributes::finderInfo).has_value());
    ExtendedAttributes::set(file, ExtendedAttributes::finderInfo, "abc");
    EXPECT_EQ(ExtendedAttributes::getExisting(file, ExtendedAttributes::finderInfo), QByteArray("abc"));
    try {
        // Here the file itself is missing, not just the attribute, and that must not be taken for
        // "no value".
        ExtendedAttributes::getExisting(dir.file("missing"), ExtendedAttributes::finderInfo);
        FAIL() << "expected an error";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), ENOENT);
    }
}
