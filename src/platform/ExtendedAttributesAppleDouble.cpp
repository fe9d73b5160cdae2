/*
 * Finds, reads and replaces the "._" file beside an item. A path is first split into an open
 * folder descriptor and a last component, and reading and writing then work relative to that
 * descriptor, so an edit stays in one folder even if the path above it is renamed meanwhile. A
 * file that is missing or unusable reads as no metadata, while a real read failure is reported
 * through std::error_code. Writing throws instead, and builds the complete new file under a
 * temporary name before it takes the final one.
 */
#include "platform/ExtendedAttributesAppleDouble.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>

#include "platform/Log.h"
#include "platform/SystemError.h"

namespace tavrin {

namespace ExtendedAttributes {

namespace {

// A name no Mac item would take and no "._" file would match, unique within the process.
std::string temporaryName() {
    // The counter is shared by all threads and so is atomic; the generator is one per thread and
    // needs no lock. The random part keeps a name apart from leftovers of an earlier process that
    // had the same pid.
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random{std::random_device{}()};
    return ".tavrin-appledouble-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(random());
}

// Continues after short writes and interruptions. On false, errno is still that of the failed
// write, so the caller must save it before making another call.
bool writeAll(int fd, const QByteArray& bytes) {
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += n;
    }
    return true;
}

}  // namespace

std::string appleDoubleName(const std::string& itemName) { return "._" + itemName; }

std::optional<ItemInFolder> itemInFolder(const std::string& path, std::error_code& error) {
    // Trailing slashes go first: "/a/b//" gives folder "/a" and name "b", "/b" gives folder "/",
    // and a bare "b" gives ".".
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const size_t slash = trimmed.rfind('/');
    ItemInFolder item;
    item.name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/"
                                                                             : trimmed.substr(0, slash);
    // The path "/" ends up here with an empty name, since the text after its only slash is empty.
    if (item.name.empty() || item.name == "." || item.name == "..") {
        error = std::make_error_code(std::errc::invalid_argument);
        return std::nullopt;
    }
    item.folder = FileDescriptor::openFolderAt(AT_FDCWD, folder.c_str(), 0, error);
    if (!item.folder) return std::nullopt;
    return item;
}

AppleDouble readAppleDouble(int folder, const std::string& itemName, std::error_code& error) {
    struct stat status {};
    // A failed read also comes back as an empty AppleDouble, so a caller that writes the result
    // back must check `error` first or it would drop the stored entries.
    return readAppleDoubleFile(folder, appleDoubleName(itemName), &status, error).value_or(AppleDouble());
}

std::optional<AppleDouble> readAppleDoubleFile(int folder, const std::string& name, struct stat* status,
                                               std::error_code& error) {
    // O_NONBLOCK: a FIFO of that name must not hold the reader; O_NOFOLLOW: nor a link lead it away.
    FileDescriptor file = FileDescriptor::openAt(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, error);
    if (!file) {
        const int code = error.value();
        // ELOOP is how open reports a link under O_NOFOLLOW; it counts as absent, like ENOENT and
        // ENOTDIR. Other codes stay in `error`.
        if (code != ENOENT && code != ENOTDIR) {
            if (code != ELOOP) return std::nullopt;
            LOG_INFO("ignoring AppleDouble file that is a link. name=[" + name + "]");
        }
        error.clear();
        return std::nullopt;
    }
    // The checks look at the open descriptor, not the name, so they hold for the very file that is
    // read below.
    if (::fstat(file.get(), status) != 0) {
        error = lastSystemError();
        return std::nullopt;
    }
    if (!S_ISREG(status->st_mode)) {
        LOG_INFO("ignoring AppleDouble file that is not a regular file. name=[" + name + "]");
        return std::nullopt;
    }
    if (status->st_size > largestAppleDoubleFile) {
        LOG_WARNING("ignoring AppleDouble file that is too large. name=[" + name + "] size=" + std::to_string(status->st_size));
        return std::nullopt;
    }
    QByteArray bytes(qsizetype(status->st_size), '\0');
    qsizetype have = 0;
    while (have < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + have, size_t(bytes.size() - have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = lastSystemError();
            return std::nullopt;
        }
        // The file may have shrunk since fstat: the loop ends early and the buffer is cut to what
        // arrived.
        if (n == 0) break;
        have += n;
    }
    bytes.truncate(have);
    std::string problem;
    std::optional<AppleDouble> decoded = AppleDouble::decode(bytes, &problem);
    if (!decoded) {
        LOG_WARNING("ignoring AppleDouble file that cannot be read. name=[" + name + "] reason=[" + problem + "]");
    }
    return decoded;
}

void writeAppleDouble(int folder, const std::string& itemName, const AppleDouble& file, const ItemVolume& item) {
    const std::string name = appleDoubleName(itemName);
    struct stat present {};
    const bool exists = ::fstatat(folder, name.c_str(), &present, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) throwSystemError(errno, "fstatat " + name);
    // Whatever else carries that name is not the item's metadata, and is not replaced.
    if (exists && !S_ISREG(present.st_mode)) throwSystemError(EEXIST, name);
    if (file.isEmpty()) {
        // ENOENT here means that the file went away after the check above, which is the result
        // wanted.
        if (exists && ::unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) throwSystemError(errno, "unlinkat " + name);
        return;
    }
    const QByteArray bytes = file.encode();
    // Keeps only read and write bits: an item of 0755 gives 0644. The owner's read and write bits
    // are added where the mode is used, so 0444 gives 0644 too.
    const mode_t mode = mode_t(item.mode & 0666);
    std::string temporary;
    std::error_code error;
    FileDescriptor out;
    // Only a name already taken is worth another try; any other error would repeat, so it ends the
    // loop.
    for (int attempt = 0; attempt < 16 && !out; ++attempt) {
        temporary = temporaryName();
        out = FileDescriptor::openAt(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode | S_IRUSR | S_IWUSR, error);
        if (!out && error.value() != EEXIST) break;
    }
    if (!out) throw std::system_error(error, "creating " + name);
    // Callers save errno before this, because unlinkat may overwrite it.
    auto discard = [&] { ::unlinkat(folder, temporary.c_str(), 0); };
    if (!writeAll(out.get(), bytes)) {
        const int code = errno;
        discard();
        throwSystemError(code, "writing " + name);
    }
    // Owner and permissions as the item's; a volume with neither (exFAT, FAT) keeps its own.
    if (::geteuid() == 0) (void)::fchown(out.get(), item.uid, item.gid);
    (void)::fchmod(out.get(), mode | S_IRUSR | S_IWUSR);
    // Some file systems report a failed write only at close, so the old file is not replaced until
    // close has succeeded.
    if (const std::error_code closed = out.close()) {
        discard();
        throw std::system_error(closed, "writing " + name);
    }
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        const int code = errno;
        discard();
        throwSystemError(code, "renaming into " + name);
    }
}

}  // namespace ExtendedAttributes

}  // namespace tavrin
