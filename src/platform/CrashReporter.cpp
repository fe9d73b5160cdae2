#include "platform/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

#include "CrashReport.pb-c.h"

namespace tavrin {

namespace CrashReporter {
namespace {

constexpr std::array fatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int maximumFrames = 64;

// Filled in by `install`; the handler only reads them.
char outboxFolder[4096];
char appIdentifier[256];
char appVersion[64];
std::vector<char> alternateStack;

void copyText(char* into, size_t capacity, const std::string& text) {
    const size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(into, text.data(), length);
    into[length] = '\0';
}

// Appends the decimal digits of `value`; snprintf is not safe inside a signal handler.
char* appendNumber(char* out, uint64_t value) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) *out++ = digits[--count];
    return out;
}

char* appendText(char* out, const char* text) {
    while (*text != '\0') *out++ = *text++;
    return out;
}

void writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written <= 0) return;
        data += written;
        size -= size_t(written);
    }
}

void handleFatalSignal(int signal, siginfo_t* info, void*) {
    void* frames[maximumFrames];
    const int frameCount = backtrace(frames, maximumFrames);
    uint64_t addresses[maximumFrames];
    for (int i = 0; i < frameCount; ++i) addresses[i] = uint64_t(reinterpret_cast<uintptr_t>(frames[i]));

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const int64_t timeMs = int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;

    Tavrin__CrashReport report = TAVRIN__CRASH_REPORT__INIT;
    report.app_identifier = appIdentifier;
    report.app_version = appVersion;
    report.signal = signal;
    report.signal_code = info != nullptr ? info->si_code : 0;
    report.fault_address = info != nullptr ? uint64_t(reinterpret_cast<uintptr_t>(info->si_addr)) : 0;
    report.time_ms = timeMs;
    report.pid = int32_t(getpid());
    report.n_frames = size_t(frameCount);
    report.frames = addresses;

    static uint8_t buffer[16384];
    if (tavrin__crash_report__get_packed_size(&report) <= sizeof buffer) {
        const size_t size = tavrin__crash_report__pack(&report, buffer);
        // Written under a temporary name and renamed, so that a reader never sees half a report.
        char finalName[sizeof outboxFolder + 64];
        char* end = appendText(finalName, outboxFolder);
        end = appendText(end, "/crash-");
        end = appendNumber(end, uint64_t(timeMs));
        end = appendText(end, "-");
        end = appendNumber(end, uint64_t(report.pid));
        end = appendText(end, ".pb");
        *end = '\0';
        char partialName[sizeof finalName + 8];
        *appendText(appendText(partialName, finalName), ".part") = '\0';
        const int fd = ::open(partialName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            writeAll(fd, buffer, size);
            ::close(fd);
            ::rename(partialName, finalName);
        }
    }
    // The handler was installed to run once (SA_RESETHAND): raising again ends the process with
    // the default action as soon as the handler returns.
    ::raise(signal);
}

}  // namespace

void install(const std::filesystem::path& outbox, const std::string& identifier, const std::string& version) {
    copyText(outboxFolder, sizeof outboxFolder, outbox.string());
    copyText(appIdentifier, sizeof appIdentifier, identifier);
    copyText(appVersion, sizeof appVersion, version);

    // backtrace() loads its unwinder on first use, which allocates: do that now, not in the handler.
    void* warmUp[1];
    backtrace(warmUp, 1);

    // A stack of its own for the installing (main) thread, so that its stack overflow can still be
    // reported; other threads run the handler on their own stacks.
    if (alternateStack.empty()) {
        alternateStack.resize(size_t(std::max<long>(SIGSTKSZ, 65536)));
        stack_t stack{};
        stack.ss_sp = alternateStack.data();
        stack.ss_size = alternateStack.size();
        sigaltstack(&stack, nullptr);
    }

    struct sigaction action {};
    action.sa_sigaction = handleFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : fatalSignals) sigaction(signal, &action, nullptr);
}

}  // namespace CrashReporter

}  // namespace tavrin
