#pragma once

#include <QStringList>

#include <optional>
#include <string>

namespace tavrin {

// The names of the local users and groups, read afresh on every call, in file order, without the
// names that begin with "_" (service accounts). None, with an error line logged, when the file
// cannot be read. The paths can be replaced (tests do).
inline constexpr const char* localUsersPath = "/etc/passwd";
inline constexpr const char* localGroupsPath = "/etc/group";

std::optional<QStringList> allUsers(const std::string& path = localUsersPath);
std::optional<QStringList> allGroups(const std::string& path = localGroupsPath);

}  // namespace tavrin
