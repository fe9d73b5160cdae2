/*
 * Makes a uniquely named folder, creates files and folders below it on request, and removes the
 * whole tree on destruction. A folder that cannot be made throws, while the cleanup takes its
 * failures as error codes and carries on.
 */
#include "support/TempDir.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace tavrin {

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& base) {
    std::string root = base;
    if (root.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        root = (tmp && *tmp) ? tmp : "/tmp";
    }
    std::string pattern = root + "/tavrin-test-XXXXXX";
    // `mkdtemp` replaces the six X's in place, so it needs a writable, null-terminated copy, from
    // which the final name is then read.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed in " + root);
    path_ = buffer.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may leave folders without permissions behind; give them back before removing.
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // A folder is visited before the iterator opens it, so the rights given here let the next
        // step descend. Links are left out because `permissions` follows them and would change a
        // folder outside the tree.
        if (it->is_directory(ec) && !it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // The walk covers only what lies below the root, so the root gets its rights back separately.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& relative, const QByteArray& contents) const {
    const std::string target = file(relative);
    fs::create_directories(fs::path(target).parent_path());
    std::ofstream out(target, std::ios::binary);
    out.write(contents.constData(), contents.size());
    return target;
}

std::string TempDir::mkdir(const std::string& relative) const {
    const std::string target = file(relative);
    fs::create_directories(target);
    return target;
}

bool TempDir::supportsUserAttributes() const {
    const std::string probe = file(".xattr-probe");
    { std::ofstream out(probe); }
    // Support is found by trying it on a real file; any failure to set the attribute counts as
    // none.
    const bool ok = ::setxattr(probe.c_str(), "user.tavrin.probe", "1", 1, 0) == 0;
    ::unlink(probe.c_str());
    return ok;
}

}  // namespace tavrin
