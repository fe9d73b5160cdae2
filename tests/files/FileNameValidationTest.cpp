/*
 * Checks that a file name passes only as one path component of 1 to 255 UTF-8 bytes, that each
 * kind of bad name gets its own error, and that an error converts to a std::error_code with
 * readable text.
 */
#include <gtest/gtest.h>

#include "files/FileNameValidation.h"

using namespace tavrin;

TEST(FileNameValidation, AcceptsOnlyOneNonEmptyComponentOfAtMost255Bytes) {
    const struct {
        QString name;
        // A default std::error_code, written {} in the rows, stands for an accepted name.
        std::error_code expected;
    } cases[] = {
        {"photo.jpg", {}},
        {".profile", {}},
        {"...", {}},
        {QString(255, u'x'), {}},
        {QString(127, u'\u00e9'), {}},  // 254 bytes as UTF-8
        {"", FileNameError::empty},
        {".", FileNameError::dotName},
        {"..", FileNameError::dotName},
        {"a/b", FileNameError::containsSeparator},
        {"/", FileNameError::containsSeparator},
        {QString("a") + QChar(u'\0') + "b", FileNameError::containsNul},
        {QString(256, u'x'), FileNameError::tooLong},
        {QString(128, u'\u00e9'), FileNameError::tooLong},  // 128 characters, 256 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(checkFileName(c.name), c.expected);
    }
}

TEST(FileNameValidation, ErrorsExplainThemselves) {
    EXPECT_EQ(make_error_code(FileNameError::containsSeparator).message(), "The new name cannot contain “/”.");
}
