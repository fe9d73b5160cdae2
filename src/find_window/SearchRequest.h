#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "find_window/SearchDescriptor.h"
#include "platform/CatalogSearch.h"

namespace tavrin::find {

using RawBuffer = std::vector<unsigned char>;

// The packed name block of a value: 1036 bytes (u32 size, attrreference, 1024 bytes of UTF-8 and
// NUL). None when the value has more than 1023 UTF-8 bytes, which the block cannot hold.
std::optional<RawBuffer> pack(const QString& string);

// The empty name block: length 8, data offset 8, length 0.
RawBuffer emptyNameBlock();

// Everything one catalog search sends with each call, built once from the criteria: parameter
// blocks, search and return attributes, option bits, the result buffer and the search state. The
// raw buffers are kept by name ("param1", "param2", "bothParams", "results") until released.
class SearchRequest {
public:
    static constexpr unsigned long maxMatches = 500;

    // Prints "skipping packages" and "skipping invisible" on standard output when it skips them.
    explicit SearchRequest(const SearchDescriptor& criteria);
    ~SearchRequest();
    SearchRequest(const SearchRequest&) = delete;
    SearchRequest& operator=(const SearchRequest&) = delete;

    CatalogSearch::fssearchblock& block() { return block_; }
    CatalogSearch::searchstate& state() { return state_; }
    uint32_t options() const { return options_; }
    const CatalogSearch::attrlist& returnAttributes() const { return returnAttributes_; }
    // After the first call: the following ones continue the same search.
    void continueSearch() { options_ &= ~CatalogSearch::SRCHFS_START; }

    const RawBuffer* buffer(const std::string& name) const;
    const unsigned char* results() const { return buffer("results")->data(); }

    // Ends the search and frees every raw buffer, telling `released` each name.
    void release(const std::function<void(const std::string&)>& released);

private:
    RawBuffer& keep(const std::string& name, RawBuffer buffer);

    std::map<std::string, RawBuffer> buffers_;
    CatalogSearch::attrlist returnAttributes_;
    CatalogSearch::fssearchblock block_;
    CatalogSearch::searchstate state_{};
    uint32_t options_ = 0;
};

}  // namespace tavrin::find
