/*
 * Starts a private smbd on a temporary folder, plays the Mac client with smbclient, and compares
 * what travels over SMB with what ExtendedAttributes reads and writes on the server's folder.
 * SambaShare writes the configuration, spawns the server and waits for its port in its
 * constructor, then stops it in its destructor. The test runs once for each fruit:metadata
 * setting, uploading streams, checking them as attributes, editing those attributes and
 * downloading the streams again. A machine without what the server needs skips the test through
 * usable() and reason().
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/ExtendedAttributes.h"
#include "support/ExfatVolume.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

extern char** environ;

using namespace tavrin;
namespace fs = std::filesystem;

namespace {

// Debian keeps Samba's modules under the machine's multiarch folder.
bool hasFruitModule() {
    std::error_code error;
    // With an error code, a missing /usr/lib gives an empty range instead of an exception, so the
    // answer is then false.
    for (const auto& entry : fs::directory_iterator("/usr/lib", error))
        if (fs::exists(entry.path() / "samba/vfs/fruit.so", error)) return true;
    return false;
}

// Binds to port 0, which makes the kernel choose an unused port, and reads the choice back with
// getsockname. The socket is closed before returning so that smbd can bind the same number. The
// result is 0 when either call fails.
int freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

// Used as the readiness probe: a loopback connect is refused while nothing listens on the port, so
// success means that smbd has begun listening.
bool accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return connected;
}

// A Samba server of the test's own (Debian's samba and samba-vfs-modules) sharing one folder the
// way a Mac's NAS share is set up, on a free port of the loopback interface, with its own
// configuration and state; ended by its process id.
class SambaShare {
public:
    // The share folder is made before any check, so file() gives a usable path even when the
    // server is not started. Each failure below leaves its text in reason_, which is what makes
    // usable() false.
    SambaShare(const TempDir& dir, const std::string& metadata) : share_(dir.mkdir("share")) {
        if (::access("/usr/sbin/smbd", X_OK) != 0 || !hasFruitModule()) {
            reason_ = "no smbd with vfs_fruit here (samba, samba-vfs-modules)";
            return;
        }
        port_ = freePort();
        const std::string state = dir.mkdir("samba");
        for (const char* sub : {"run", "lock", "state", "cache", "private", "ncalrpc"}) dir.mkdir(std::string("samba/") + sub);
        config_ = dir.file("samba/smb.conf");
        // The pid, lock, state, cache and private folders all lie under the temporary folder, so a
        // Samba already running on the machine is not disturbed. Guest access together with "map
        // to guest" lets smbclient connect without an account. Only the metadata setting varies
        // between runs; resource forks are kept in a file in both.
        std::ofstream(config_) << "[global]\n  server role = standalone server\n  smb ports = " << port_
                               << "\n  bind interfaces only = yes\n  interfaces = 127.0.0.1\n  pid directory = " << state
                               << "/run\n  lock directory = " << state << "/lock\n  state directory = " << state
                               << "/state\n  cache directory = " << state << "/cache\n  private dir = " << state
                               << "/private\n  ncalrpc dir = " << state << "/ncalrpc\n  log file = " << state
                               << "/log\n  map to guest = Bad User\n  disable netbios = yes\n  load printers = no\n"
                                  "  printcap name = /dev/null\n  disable spoolss = yes\n  server min protocol = SMB2\n"
                                  "[share]\n  path = "
                               << share_
                               << "\n  read only = no\n  guest ok = yes\n  force user = root\n"
                                  "  vfs objects = catia fruit streams_xattr\n  fruit:metadata = "
                               << metadata << "\n  fruit:resource = file\n";
        std::vector<std::string> arguments{"/usr/sbin/smbd", "--foreground", "--no-process-group", "-s", config_};
        // The pointers refer to the strings in arguments, so that vector must stay alive and
        // unchanged until posix_spawn returns. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        // A process group of its own, led by smbd, so that its helpers end with it.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 means a new group whose number is the child's own process id. That is why the
        // destructor can signal smbd and its helpers together through -pid_.
        posix_spawnattr_setpgroup(&attributes, 0);
        const int spawned = posix_spawn(&pid_, argv[0], nullptr, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        // posix_spawn returns its error instead of setting errno. pid_ may hold anything after a
        // failure, so it is put back to -1 for the destructor's check.
        if (spawned != 0) {
            pid_ = -1;
            reason_ = "smbd did not start";
            return;
        }
        // Up to 100 probes 100 ms apart give the server about ten seconds to start. If it never
        // answers, pid_ is kept, so the destructor still ends the process.
        for (int i = 0; i < 100 && !accepts(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!accepts(port_)) reason_ = "smbd did not answer on its port";
    }
    ~SambaShare() {
        // Without this guard a pid_ of -1 would be negated to 1 and signal process 1, and a pid_
        // of 0 would signal the test's own group.
        if (pid_ <= 0) return;
        ::kill(-pid_, SIGTERM);
        // Polls for about five seconds (50 times 100 ms) so that smbd can end on SIGTERM. After
        // that the group is killed, and a blocking wait reaps smbd so that no zombie remains.
        for (int i = 0; i < 50; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    // A copy would signal and reap the same process a second time, when its id might already
    // belong to another one.
    SambaShare(const SambaShare&) = delete;
    SambaShare& operator=(const SambaShare&) = delete;

    bool usable() const { return reason_.empty(); }
    const std::string& reason() const { return reason_; }
    std::string file(const std::string& name) const { return share_ + "/" + name; }

    // Runs smbclient's commands on the share as a guest, as a Mac client reaches it.
    bool client(const std::string& commands) const {
        // Commands are separated by semicolons within one string. -N asks for no password, which
        // fits the guest share.
        return runProgram({"smbclient", "//127.0.0.1/share", "-p", std::to_string(port_), "-N", "-m", "SMB3", "-c", commands});
    }

private:
    std::string share_;
    std::string config_;
    std::string reason_;
    int port_ = 0;
    pid_t pid_ = -1;
};

void writeBytes(const std::string& path, const QByteArray& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

// A colon parts file name from stream name in smbclient's paths. These names contain no colon
// themselves, so the one after "item.txt" is the only separator.
const std::string commentStream = "com.apple.metadata\xEF\x80\xA2kMDItemFinderComment";
const std::string tagsStream = "com.apple.metadata\xEF\x80\xA2_kMDItemUserTags";

}  // namespace

// The parameter is the value written after "fruit:metadata =" in the server's configuration.
class SambaShareAppleDouble : public ::testing::TestWithParam<const char*> {};

// What a Mac client puts on the share is read on the server's folder, and an edit made there is
// what the client reads back.
TEST_P(SambaShareAppleDouble, ReadsWhatAMacClientPutsAndEditsWhatItReadsBack) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const SambaShare share(dir, GetParam());
    if (!share.usable()) GTEST_SKIP() << share.reason();

    // Builds the 60-byte AFP_AfpInfo stream: the signature is at offset 0 and the Finder info
    // starts at offset 16. The signature's length is given explicitly because its fourth byte is a
    // NUL, which would otherwise end the string.
    QByteArray afpInfo(60, '\0');
    afpInfo.replace(0, 4, QByteArray("AFP\0", 4));
    afpInfo[6] = 1;  // version 0x00000100
    afpInfo.replace(16, 8, "TEXTttxt");
    writeBytes(dir.file("afpinfo"), afpInfo);
    writeBytes(dir.file("data"), "data");
    writeBytes(dir.file("comment"), "comment bytes");
    writeBytes(dir.file("tags"), "tag bytes");
    writeBytes(dir.file("fork"), "fork bytes");
    // This path goes into the commands unquoted, so it must not contain spaces.
    const std::string local = dir.path() + "/";
    ASSERT_TRUE(share.client("put " + local + "data item.txt; put " + local + "afpinfo item.txt:AFP_AfpInfo; put " + local +
                             "comment \"item.txt:" + commentStream + "\"; put " + local + "tags \"item.txt:" + tagsStream +
                             "\"; put " + local + "fork item.txt:AFP_Resource"));

    const std::string item = share.file("item.txt");
    // Asserted first because the next line dereferences the optional.
    ASSERT_TRUE(ExtendedAttributes::get(item, ExtendedAttributes::finderInfo));
    EXPECT_EQ(ExtendedAttributes::get(item, ExtendedAttributes::finderInfo)->left(8), "TEXTttxt");
    EXPECT_EQ(ExtendedAttributes::get(item, ExtendedAttributes::finderComment), QByteArray("comment bytes"));
    EXPECT_EQ(ExtendedAttributes::get(item, ExtendedAttributes::userTags), QByteArray("tag bytes"));
    EXPECT_EQ(ExtendedAttributes::get(item, ExtendedAttributes::resourceFork), QByteArray("fork bytes"));

    // Finder info is a fixed block of 32 bytes, so the eight letters are padded with zeros.
    ExtendedAttributes::set(item, ExtendedAttributes::finderInfo, QByteArray("APPLaplt").leftJustified(32, '\0'));
    ExtendedAttributes::set(item, ExtendedAttributes::finderComment, "new comment");
    ExtendedAttributes::set(item, ExtendedAttributes::resourceFork, "new fork");
    ASSERT_TRUE(share.client("get item.txt:AFP_AfpInfo " + local + "afpinfo.back; get \"item.txt:" + commentStream + "\" " +
                             local + "comment.back; get item.txt:AFP_Resource " + local + "fork.back"));
    const QByteArray back = fileContents(dir.file("afpinfo.back"));
    // The client sees the edited Finder info at offset 16 again, still behind the AFP signature,
    // so the edit kept the stream's layout.
    EXPECT_EQ(back.mid(16, 8), "APPLaplt");
    EXPECT_EQ(back.left(4), QByteArray("AFP\0", 4));
    EXPECT_EQ(fileContents(dir.file("comment.back")), "new comment");
    EXPECT_EQ(fileContents(dir.file("fork.back")), "new fork");
    // Editing the attributes must leave the file's own content alone.
    EXPECT_EQ(fileContents(item), "data");
}

// The value also becomes the end of the test's name, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Metadata, SambaShareAppleDouble, ::testing::Values("stream", "netatalk"),
                         [](const auto& info) { return std::string(info.param); });
