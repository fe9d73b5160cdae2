/*
 * Turns numeric user and group ids into names through the reentrant passwd and group lookups. Both
 * functions share one template, which owns the scratch buffer and decides what counts as no name.
 */
#include "platform/AccountNames.h"

#include <grp.h>
#include <pwd.h>

#include <cerrno>
#include <vector>

namespace tavrin {

namespace {

// Calls a reentrant lookup, growing its scratch buffer while it reports ERANGE.
template <typename Record, typename Lookup>
std::optional<QString> lookUp(Lookup lookup, char* Record::*nameField) {
    std::vector<char> buffer(1024);
    Record record{};
    Record* result = nullptr;
    int error;
    // These calls return the error instead of setting errno. The buffer doubles from 1024 bytes to
    // at most 1 MiB, where ERANGE becomes a failure.
    while ((error = lookup(&record, buffer.data(), buffer.size(), &result)) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    // An id without an entry gives error 0 with a null result.
    if (error != 0 || result == nullptr || result->*nameField == nullptr) return std::nullopt;
    // The name points into `buffer`, so it must be copied before returning.
    return QString::fromLocal8Bit(result->*nameField);
}

}  // namespace

namespace AccountNames {

std::optional<QString> userName(uid_t uid) {
    return lookUp<passwd>(
        [uid](passwd* record, char* buffer, size_t size, passwd** result) {
            return getpwuid_r(uid, record, buffer, size, result);
        },
        &passwd::pw_name);
}

std::optional<QString> groupName(gid_t gid) {
    return lookUp<group>(
        [gid](group* record, char* buffer, size_t size, group** result) {
            return getgrgid_r(gid, record, buffer, size, result);
        },
        &group::gr_name);
}

}  // namespace AccountNames

}  // namespace tavrin
