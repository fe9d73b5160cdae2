#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>

namespace tavrin {

// Extended attributes by their macOS names. Linux keeps unprivileged attributes in the "user."
// namespace, so a name N is stored as "user." + N. No call follows a final symbolic link: each
// reads or writes the item the path names, and a link holds no user attributes of its own (reading
// finds none, writing fails), so a link never hands its target's attributes in or out.
namespace ExtendedAttributes {

inline constexpr const char* finderInfo = "com.apple.FinderInfo";
inline constexpr const char* resourceFork = "com.apple.ResourceFork";
inline constexpr const char* finderComment = "com.apple.metadata:kMDItemFinderComment";
inline constexpr const char* userTags = "com.apple.metadata:_kMDItemUserTags";

std::string linuxName(const std::string& macName);

// The attribute's bytes, or none when it is absent or cannot be read. Never throws.
std::optional<QByteArray> get(const std::string& path, const std::string& name);

// The attribute's length in bytes, or 0 when it is absent or cannot be read. Never throws.
int64_t length(const std::string& path, const std::string& name);

// Like `get`, but only a missing attribute reads as none; any other failure throws
// std::system_error, so that a read-modify-write never replaces a value it could not read.
std::optional<QByteArray> getExisting(const std::string& path, const std::string& name);

// Throw std::system_error with the failing call's errno (generic category).
void set(const std::string& path, const std::string& name, const QByteArray& data);
void remove(const std::string& path, const std::string& name);

}  // namespace ExtendedAttributes

}  // namespace tavrin
