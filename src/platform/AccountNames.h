#pragma once

#include <QString>

#include <sys/types.h>

#include <optional>

namespace tavrin {

// Names of local accounts by id, as the system's user and group databases give them.
namespace AccountNames {

std::optional<QString> userName(uid_t uid);
std::optional<QString> groupName(gid_t gid);

}  // namespace AccountNames

}  // namespace tavrin
