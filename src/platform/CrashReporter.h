#pragma once

#include <filesystem>
#include <string>

namespace tavrin {

// Writes a crash report into the analytics outbox when the process dies of a fatal signal
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT), then lets the signal end the process as it would
// have. The report is a tavrin.CrashReport (CrashReport.proto) named "crash-<time>-<pid>.pb".
namespace CrashReporter {

// Prepares what the handler needs (it may not allocate) and installs it for the fatal signals.
// Installing again replaces the folder and texts.
void install(const std::filesystem::path& outbox, const std::string& identifier, const std::string& version);

}  // namespace CrashReporter

}  // namespace tavrin
