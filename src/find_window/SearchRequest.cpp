/*
 * Translates the criteria into the parameter blocks, option bits and buffers that a catalog search
 * call takes. The constructor packs at most one value, the name's or else the extension's, and
 * leaves the walk unnarrowed by text when none can be sent. The block holds raw pointers into
 * `buffers_`, which stay good only until `release`; that ends the search before it frees the
 * buffers and clears the pointers.
 */
#include "find_window/SearchRequest.h"

#include <cstring>
#include <iostream>

namespace tavrin::find {

using namespace CatalogSearch;

namespace {

constexpr size_t packedBlockSize = 1036;
constexpr size_t nameAreaSize = 1024;
constexpr uint32_t baseOptions = SRCHFS_START | SRCHFS_MATCHDIRS | SRCHFS_MATCHFILES | SRCHFS_SKIPINAPPROPRIATE;

// Low byte first, so 1036 is stored as the bytes 0C 04 00 00.
void putWord(RawBuffer& block, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) block[at + size_t(i)] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

std::optional<RawBuffer> pack(const QString& string) {
    const QByteArray utf8 = string.toUtf8();
    if (size_t(utf8.size()) >= nameAreaSize) return std::nullopt;
    RawBuffer block(packedBlockSize, 0);
    putWord(block, 0, uint32_t(packedBlockSize));
    // The offset counts from this reference at byte 4, not from the block's start: 4 + 8 puts the
    // text at byte 12.
    putWord(block, 4, 8);
    // The length counts the closing NUL, which the zero-filled block already holds: "abc" gives 4.
    putWord(block, 8, uint32_t(utf8.size() + 1));
    std::memcpy(block.data() + 12, utf8.constData(), size_t(utf8.size()));
    return block;
}

RawBuffer emptyNameBlock() {
    RawBuffer block(12, 0);
    putWord(block, 0, 8);
    putWord(block, 4, 8);
    return block;
}

SearchRequest::SearchRequest(const SearchDescriptor& criteria) {
    if (criteria.name) block_.searchattrs.commonattr = ATTR_CMN_NAME;

    // A value the name or extension test will check exactly is also sent ahead to narrow the walk.
    std::optional<RawBuffer> first;
    if (criteria.name) {
        options_ = baseOptions | SRCHFS_MATCHPARTIALNAMES;
        // A negated name is not sent, since the walk would then narrow to the very items the
        // search must leave out.
        const QString* value = criteria.name->negate ? nullptr : criteria.name->options.singleValue();
        if (value) first = pack(*value);
    } else if (criteria.extension) {
        options_ = baseOptions | (criteria.extension->negate ? SRCHFS_NEGATEPARAMS : 0);
        first = pack(criteria.extension->value);
    } else {
        options_ = baseOptions;
    }
    if (first) {
        // Map entries do not move when others are added, so the pointers taken below outlast later
        // calls of `keep`.
        RawBuffer& param1 = keep("param1", std::move(*first));
        RawBuffer& param2 = keep("param2", emptyNameBlock());
        block_.searchparams1 = param1.data();
        block_.sizeofsearchparams1 = param1.size();
        block_.searchparams2 = param2.data();
        block_.sizeofsearchparams2 = param2.size();
    } else {
        RawBuffer& both = keep("bothParams", emptyNameBlock());
        block_.searchparams1 = block_.searchparams2 = both.data();
        block_.sizeofsearchparams1 = block_.sizeofsearchparams2 = both.size();
    }

    // Only one kind of item matches; the walk still goes through the folders of the other.
    if (criteria.itemKind == ItemKind::files) options_ &= ~SRCHFS_MATCHDIRS;
    if (criteria.itemKind == ItemKind::folders) options_ &= ~SRCHFS_MATCHFILES;

    if (!criteria.includePackageContents) {
        std::cout << "skipping packages" << std::endl;
        options_ |= SRCHFS_SKIPPACKAGES;
    }
    // An absent criterion does not equal false, so only an explicit false skips invisible items.
    if (criteria.invisible == false) {
        std::cout << "skipping invisible" << std::endl;
        options_ |= SRCHFS_SKIPINVISIBLE;
    }

    const bool finderInfo = criteria.invisible.has_value() || criteria.isPackage.has_value();
    returnAttributes_.commonattr =
        ATTR_CMN_NAME | ATTR_CMN_FSID | ATTR_CMN_OBJID | (finderInfo ? ATTR_CMN_FNDRINFO : 0);
    // Room for 500 matches: 152000 bytes with Finder info, 136000 without.
    RawBuffer& results = keep("results", RawBuffer(maxMatches * (finderInfo ? 304 : 272), 0));
    block_.returnattrs = &returnAttributes_;
    block_.returnbuffer = results.data();
    block_.returnbuffersize = results.size();
    block_.maxmatches = maxMatches;
    block_.timelimit = {2, 0};
}

SearchRequest::~SearchRequest() { endsearch(&state_); }

RawBuffer& SearchRequest::keep(const std::string& name, RawBuffer buffer) { return buffers_[name] = std::move(buffer); }

const RawBuffer* SearchRequest::buffer(const std::string& name) const {
    auto found = buffers_.find(name);
    return found == buffers_.end() ? nullptr : &found->second;
}

// `released` hears each name while its buffer still exists; afterwards `buffer` answers null, so
// `results` must not be called.
void SearchRequest::release(const std::function<void(const std::string&)>& released) {
    endsearch(&state_);
    for (auto& [name, buffer] : buffers_) released(name);
    buffers_.clear();
    block_.returnbuffer = block_.searchparams1 = block_.searchparams2 = nullptr;
    block_.returnbuffersize = block_.sizeofsearchparams1 = block_.sizeofsearchparams2 = 0;
}

}  // namespace tavrin::find
