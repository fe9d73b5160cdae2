#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "find_window/SearchDescriptor.h"
#include "platform/BlockOperation.h"
#include "platform/CatalogSearch.h"
#include "files/Path.h"

namespace tavrin::find {

// A search of the volume below `root` for items meeting `criteria`, as an operation that is made
// but not started. Once started it calls the catalog search again and again (each call at most
// 500 entries or about 2 seconds), tests each entry against what the walk cannot judge, and calls
// `callback` on the operation's thread with the kept hits of every call that kept any, in order.
// A cancellation is seen between two calls, before each entry's tests and inside a regular
// expression's match; no entry is tested after it, and the hits kept until then are still handed
// on. A name whose match runs past its time limit does not match; the search logs one warning
// for all of them.
std::shared_ptr<BlockOperation> executeSearch(const Path& root, const SearchDescriptor& criteria,
                                              std::function<void(std::vector<Path>)> callback);

// The same search below several roots, one after the other in one operation; `roots` is asked on
// the operation's thread as it starts (listing volumes may wait on one that does not answer). A
// cancellation also ends the roots not yet searched.
std::shared_ptr<BlockOperation> executeSearch(std::function<std::vector<Path>()> roots, SearchDescriptor criteria,
                                              std::function<void(std::vector<Path>)> callback);

// Room for a full path: the platform's own limit on one, where the original call allowed 1024 bytes.
using PathBuffer = std::array<char, PATH_MAX>;

// The full path of a catalog entry, or none; `isDirectory` receives whether it is a folder.
std::optional<std::string> fsgetpath_compat(const CatalogSearch::fsid& fsid, uint64_t obj_id,
                                            bool* isDirectory = nullptr);
// The same, written into `buffer`, which the answer views.
std::optional<std::string_view> fsgetpath_compat(const CatalogSearch::fsid& fsid, uint64_t obj_id, PathBuffer& buffer,
                                                 bool* isDirectory = nullptr);

}  // namespace tavrin::find
