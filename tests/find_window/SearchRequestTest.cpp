/*
 * Checks how search criteria become the block handed to the system's catalog search. A
 * SearchDescriptor goes into SearchRequest, whose constructor chooses the options and attributes
 * and fills named buffers that the block then points to. There are two layouts: param1 and param2
 * when one text can be sent, or a single bothParams block with an empty name when none can. The
 * last test covers the empty block, the size limit and the release of the buffers by name.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "find_window/SearchRequest.h"

using namespace tavrin;
using namespace tavrin::find;

using namespace CatalogSearch;

namespace {

using Option = NameSearchOption;

SearchDescriptor named(Option option, bool negate = false) {
    SearchDescriptor criteria;
    criteria.name = SearchDescriptor::Name{false, std::move(option), negate};
    return criteria;
}

// Copies the bytes out because the buffer need not be aligned for a uint32_t. The caller must
// leave four bytes after the position.
uint32_t wordAt(const RawBuffer& block, size_t at) {
    uint32_t value;
    std::memcpy(&value, block.data() + at, 4);
    return value;
}

// The length includes the closing NUL, so "abc" gives 4 and the two-byte accented letter gives 3.
// An empty, non-null firstValue means that the length is checked but the text is not.
struct Row {
    const char* what;
    SearchDescriptor criteria;
    uint32_t options;
    const char* firstValue;  // null: one empty block serves as both parameters
    uint32_t firstLength;
    const char* printed;
};

}  // namespace

TEST(SearchRequest, BuildsTheRequestTheCriteriaCallFor) {
    SearchDescriptor none;
    SearchDescriptor contains = named(Option::Contains{{"abc"}, BooleanOperator::and_});
    SearchDescriptor twoValues = named(Option::Contains{{"abc", "def"}, BooleanOperator::and_});
    SearchDescriptor accented = named(Option::Is{{QString::fromUtf8("\xC3\xA9")}});
    SearchDescriptor negated = named(Option::Contains{{"abc"}, BooleanOperator::and_}, true);
    SearchDescriptor length = named(Option::Length{2});
    // 1024 letters and the NUL make 1025 bytes, one more than the name area holds, so nothing is
    // sent. The 1023 letters below fill it exactly.
    SearchDescriptor tooLong = named(Option::StartsWith{{QString(1024, 'x')}, BooleanOperator::and_});
    SearchDescriptor longest = named(Option::StartsWith{{QString(1023, 'x')}, BooleanOperator::and_});
    SearchDescriptor notTxt;
    notTxt.extension = SearchDescriptor::Extension{"txt", true};
    SearchDescriptor withPackages;
    withPackages.includePackageContents = true;
    SearchDescriptor visibleOnly;
    visibleOnly.invisible = false;
    visibleOnly.includePackageContents = true;

    // The options show which criterion changes which bits. A name adds 0x02, from 0xCD to 0xCF,
    // even when its value cannot be sent. Package contents take away 0x40, leaving 0x8D, and
    // leaving out invisible items adds 0x20 to that, giving 0xAD. The negated extension adds
    // 0x80000000.
    const std::vector<Row> rows = {
        {"no criteria", none, 0xCD, nullptr, 0, "skipping packages\n"},
        {"one contains value", contains, 0xCF, "abc", 4, "skipping packages\n"},
        {"two values", twoValues, 0xCF, nullptr, 0, "skipping packages\n"},
        {"length counts bytes", accented, 0xCF, "\xC3\xA9", 3, "skipping packages\n"},
        {"negated name sends nothing", negated, 0xCF, nullptr, 0, "skipping packages\n"},
        {"length criterion", length, 0xCF, nullptr, 0, "skipping packages\n"},
        {"value beyond the name area", tooLong, 0xCF, nullptr, 0, "skipping packages\n"},
        {"value filling the name area", longest, 0xCF, "", 1024, "skipping packages\n"},
        {"negated extension", notTxt, 0x800000CD, "txt", 4, "skipping packages\n"},
        {"package contents included", withPackages, 0x8D, nullptr, 0, ""},
        {"visible items only", visibleOnly, 0xAD, nullptr, 0, "skipping invisible\n"},
    };
    for (const Row& row : rows) {
        // The constructor itself prints, so the capture surrounds it closely and is ended before
        // the next row starts one.
        testing::internal::CaptureStdout();
        SearchRequest request(row.criteria);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), row.printed) << row.what;
        EXPECT_EQ(request.options(), row.options) << row.what;
        fssearchblock& block = request.block();
        EXPECT_EQ(block.searchattrs.commonattr, row.criteria.name ? ATTR_CMN_NAME : 0u) << row.what;
        EXPECT_EQ(block.maxmatches, 500u);
        EXPECT_EQ(block.timelimit.tv_sec, 2);
        EXPECT_EQ(block.sizeofsearchparams2, 12u) << row.what;
        if (row.firstValue) {
            const RawBuffer* first = request.buffer("param1");
            ASSERT_TRUE(first) << row.what;
            EXPECT_EQ(block.searchparams1, first->data());
            EXPECT_EQ(block.searchparams2, request.buffer("param2")->data());
            // 12 bytes of header and 1024 of name area, whatever the length of the text.
            EXPECT_EQ(first->size(), 1036u);
            EXPECT_EQ(wordAt(*first, 0), 1036u);
            // The offset is counted from the word that holds it: position 4 plus 8 gives 12, where
            // the text begins.
            EXPECT_EQ(wordAt(*first, 4), 8u);
            EXPECT_EQ(wordAt(*first, 8), row.firstLength) << row.what;
            // Skipped for the longest value, since comparing 1024 bytes would read past the end of
            // the empty literal.
            if (*row.firstValue) {
                EXPECT_EQ(std::memcmp(first->data() + 12, row.firstValue, row.firstLength), 0);
            }
            // The last counted byte: for "abc", 12 + 4 - 1 = 15, right after the letters at 12 to
            // 14.
            EXPECT_EQ((*first)[12 + row.firstLength - 1], 0) << "NUL-terminated";
            EXPECT_EQ(request.buffer("bothParams"), nullptr);
        } else {
            const RawBuffer* both = request.buffer("bothParams");
            ASSERT_TRUE(both) << row.what;
            EXPECT_EQ(block.searchparams1, both->data());
            EXPECT_EQ(block.searchparams2, both->data());
            EXPECT_EQ(*both, emptyNameBlock());
            EXPECT_EQ(request.buffer("param1"), nullptr);
        }
        // A visibility criterion, whether true or false, asks for one more attribute, 0x4000. The
        // buffer grows by 16000 bytes, which is 32 for each of the 500 matches.
        const bool finderInfo = row.criteria.invisible.has_value();
        EXPECT_EQ(request.returnAttributes().commonattr, finderInfo ? 0x4025u : 0x25u) << row.what;
        EXPECT_EQ(block.returnbuffersize, finderInfo ? 152000u : 136000u) << row.what;
    }
}

TEST(SearchRequest, EmptyBlockAndReleaseOfEveryBuffer) {
    EXPECT_EQ(emptyNameBlock(), (RawBuffer{8, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0}));
    // 600 characters would fit if the limit counted characters; it counts encoded bytes.
    EXPECT_FALSE(pack(QString(600, QChar(0x00E9))).has_value()) << "1200 UTF-8 bytes do not fit";

    SearchDescriptor criteria = named(Option::Is{{"a"}});
    criteria.isPackage = true;
    criteria.includePackageContents = true;
    SearchRequest request(criteria);
    // A test for packages needs the extra attribute too, here with no visibility criterion set.
    EXPECT_EQ(request.returnAttributes().commonattr, 0x4025u);
    std::vector<std::string> released;
    request.release([&](const std::string& name) { released.push_back(name); });
    // Sorted because the order of release is not what is checked. The buffers can no longer be
    // looked up afterwards.
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<std::string>{"param1", "param2", "results"}));
    EXPECT_EQ(request.buffer("results"), nullptr);
}
