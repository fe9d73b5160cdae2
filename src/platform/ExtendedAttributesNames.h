#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

namespace ExtendedAttributes {

// The names of an item's extended attributes, read whole: the buffer grows to the length the
// kernel reports, again when the list grew meanwhile, up to the kernel's limit. A list that cannot
// be read whole (E2BIG past 64 KiB, EIO, ENOMEM) is a failure, never an empty list.
class NameList {
public:
    static NameList of(const std::string& path);  // the item itself, a final link not followed
    static NameList ofDescriptor(int fd);

    bool ok() const { return error_ == 0; }
    int error() const { return error_; }
    const std::vector<std::string>& names() const { return names_; }
    bool contains(std::string_view name) const;
    bool any(const std::function<bool(const std::string&)>& test) const;

private:
    template <typename List>
    static NameList read(List list);

    std::vector<std::string> names_;
    int error_ = 0;
};

}  // namespace ExtendedAttributes

}  // namespace tavrin
