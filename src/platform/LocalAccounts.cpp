/*
 * Lists account names from passwd-style and group-style files. allUsers and allGroups each pick an
 * AccountKind, which pairs the log texts with a nextName instance, and readNames runs the same
 * loop for both. That loop owns the file and the buffer, and grows the buffer when an entry does
 * not fit.
 */
#include "platform/LocalAccounts.h"

#include <grp.h>
#include <pwd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Log.h"
#include "utilities/Collections.h"

namespace tavrin {

namespace {

// Reads one entry's name into `name`; answers 0, ENOENT at the end, or another errno.
using NextName = int (*)(FILE*, std::vector<char>& buffer, const char*& name);

// The C library's reader and the entry's name field are template parameters, so each instance is a
// plain function that fits NextName.
template <typename Entry, int (*read)(FILE*, Entry*, char*, size_t, Entry**), char* Entry::*nameField>
int nextName(FILE* file, std::vector<char>& buffer, const char*& name) {
    Entry entry{};
    Entry* result = nullptr;
    const int error = read(file, &entry, buffer.data(), buffer.size(), &result);
    // The name points into `buffer`, so it holds only until the next read or resize.
    if (error == 0) name = entry.*nameField;
    return error;
}

struct AccountKind {
    const char* filteringLine;  // logged before each name
    const char* failureLine;    // logged with the error when the file cannot be read
    NextName next;
};

std::optional<QStringList> readNames(const std::string& path, const AccountKind& kind) {
    auto fail = [&](int error) -> std::optional<QStringList> {
        LOG_ERROR(QString::fromUtf8(kind.failureLine) + QString::fromLocal8Bit(path.c_str()) + ": " +
                  QString::fromLocal8Bit(std::strerror(error)) + "]");
        return std::nullopt;
    };
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "re"), &std::fclose);
    if (!file) return fail(errno);

    // Doubling from 4096 reaches this limit after eight steps; an entry that still does not fit
    // then ends in fail(ERANGE).
    constexpr size_t largestEntry = 1 << 20;
    std::vector<char> buffer(4096);
    QStringList names;
    for (;;) {
        const char* raw = nullptr;
        const int result = kind.next(file.get(), buffer, raw);
        if (result == ENOENT) break;
        if (result == ERANGE && buffer.size() < largestEntry) {
            buffer.resize(buffer.size() * 2);  // the entry is read again into the larger buffer
            continue;
        }
        // An error midway discards the names gathered so far, so a caller never takes a partial
        // list for a whole one.
        if (result != 0) return fail(result);
        names.append(QString::fromUtf8(raw));
    }
    // Runs before the removal, so the names about to be dropped are logged too.
    peek(names, [&](const QString& name) { LOG_VERBOSE(QString::fromUtf8(kind.filteringLine) + name + "]"); });
    names.removeIf([](const QString& name) { return name.startsWith('_'); });
    return names;
}

}  // namespace

std::optional<QStringList> allUsers(const std::string& path) {
    static const AccountKind users{"filtering username. name=[", "failed to read OpenDirectory for users. error=[",
                                   &nextName<passwd, fgetpwent_r, &passwd::pw_name>};
    return readNames(path, users);
}

std::optional<QStringList> allGroups(const std::string& path) {
    static const AccountKind groups{"filtering group name. name=[", "failed to read OpenDirectory for groups. error=[",
                                    &nextName<group, fgetgrent_r, &group::gr_name>};
    return readNames(path, groups);
}

}  // namespace tavrin
