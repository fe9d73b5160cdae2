/*
 * Checks the log from the macros to its destinations: what a line records about its origin, how
 * text from outside is escaped, when a message is worth building, and how lines kept on one thread
 * are written by another. LogCapture is itself a destination while it lives, and the tests read
 * back from it. Destinations are shared by the whole process, so what one test adds or removes
 * counts for the others.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <spdlog/sinks/null_sink.h>

#include "platform/Log.h"
#include "support/LogCapture.h"

using namespace tavrin;

TEST(Log, EveryMessageCarriesItsSeverityFunctionFileAndLine) {
    LogCapture capture;
    // The logging call must stay on the very next line, or the number expected below is wrong.
    const int line = __LINE__ + 1;
    LOG_WARNING(QString("careful ") + QChar(0x00e9));
    LOG_VERBOSE("fine detail");
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, spdlog::level::warn);
    EXPECT_EQ(lines[0].message, "careful \xc3\xa9");
    EXPECT_EQ(lines[0].line, line);
    EXPECT_NE(lines[0].file.find("LogTest.cpp"), std::string::npos);
    // TestBody is the method that the TEST macro puts the body in.
    EXPECT_EQ(lines[0].function, "TestBody");
    EXPECT_EQ(lines[1].level, spdlog::level::trace);
}

TEST(Log, OutsideTextCannotBreakALineOrForgeOne) {
    struct Case {
        const char* what;
        std::string text;
        std::string logged;
    };
    // Backslashes are not escaped, so a real line break and a typed "\n" look the same in the log.
    // The control case gives its length, 7, because it contains a NUL. The separators are split
    // into several literals because "\x85b" would be read as one longer hex number.
    const std::vector<Case> cases = {
        {"plain text, accents and backslashes stay", "caf\xc3\xa9 a\\nb \xe2\x82\xac", "caf\xc3\xa9 a\\nb \xe2\x82\xac"},
        {"a forged line", "x.txt\n2026-01-01 00:00:00.000 [ERROR] f() A.cpp:1 - forged",
         "x.txt\\n2026-01-01 00:00:00.000 [ERROR] f() A.cpp:1 - forged"},
        {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
        {"other C0 characters, NUL and DEL", std::string("\x1b[31m\0\x7f", 7), "\\x1b[31m\\x00\\x7f"},
        {"C1 next line and the Unicode separators", "a\xc2\x85"
                                                    "b\xe2\x80\xa8"
                                                    "c\xe2\x80\xa9",
         "a\\u0085b\\u2028c\\u2029"},
        {"bytes that are not UTF-8", "\xff\xfe name \xc3", "\\xff\\xfe name \\xc3"},
        {"an overlong slash and a surrogate", "\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},
    };
    LogCapture capture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Log::escaped(c.text), c.logged);
        capture.clear();
        // The same text again through a macro, to show that logging applies the escaping and that
        // the caller need not.
        LOG_ERROR("failed to copy file. source=" + c.text);
        ASSERT_EQ(capture.messages().size(), 1u);
        EXPECT_EQ(capture.messages().front(), "failed to copy file. source=" + c.logged);
    }
    // Text that went through QString on its way arrives escaped as well.
    capture.clear();
    LOG_WARNING(QString("ignoring an argument that is not a file: ") + QString("a\nb"));
    EXPECT_EQ(capture.messages(), std::vector<std::string>{"ignoring an argument that is not a file: a\\nb"});
}

// Callers skip building messages that `writes` says nobody keeps, so it must follow the lowest
// level among the destinations as they come and go.
TEST(Log, WritesWhatSomeDestinationTakes) {
    // Starts from none, as any destination already there could change the answers below.
    Log::removeAllDestinations();
    EXPECT_FALSE(Log::writes(Log::Severity::error)) << "no destination";

    // A sink that drops everything will do, since only its level matters here.
    auto errorsOnly = std::make_shared<spdlog::sinks::null_sink_mt>();
    errorsOnly->set_level(spdlog::level::err);
    Log::addDestination(errorsOnly);
    EXPECT_TRUE(Log::writes(Log::Severity::error));
    EXPECT_FALSE(Log::writes(Log::Severity::debug));
    {
        // Takes every level while the block lasts; its end removes it, and the lowest level must
        // rise to error again.
        LogCapture everything;
        EXPECT_TRUE(Log::writes(Log::Severity::verbose));
    }
    EXPECT_FALSE(Log::writes(Log::Severity::debug)) << "after the capture ended";
    EXPECT_FALSE(Log::writes(Log::Severity::warning));
    Log::removeDestination(errorsOnly);
    EXPECT_FALSE(Log::writes(Log::Severity::error)) << "after the last one went";
}

// A thread whose descriptor table is its own keeps its lines; another writes them, as they were.
TEST(Log, KeptLinesAreWrittenWhereTheyAreHandedOn) {
    LogCapture capture;
    std::vector<Log::KeptLines::Line> kept;
    int line = 0;
    // The lambda writes to kept and line by reference; join comes before either is read, so the
    // threads never touch them at the same time.
    std::thread([&] {
        Log::KeptLines keeping;
        line = __LINE__ + 1;
        LOG_WARNING("cannot read\nthis");
        LOG_VERBOSE("detail");
        // Has to be taken before keeping goes out of scope with the thread.
        kept = keeping.take();
    }).join();
    EXPECT_TRUE(capture.lines().empty());
    LOG_INFO("not kept here");
    ASSERT_EQ(capture.lines().size(), 1u);
    capture.clear();

    Log::writeKept(kept);
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, spdlog::level::warn);
    EXPECT_EQ(lines[0].message, "cannot read\\nthis");
    EXPECT_EQ(lines[0].line, line);
    // The lambda's own function name: a kept line reports where it was logged, not where it was
    // written.
    EXPECT_EQ(lines[0].function, "operator()");
    EXPECT_EQ(lines[1].message, "detail");
}
