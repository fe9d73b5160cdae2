/*
 * Checks how `CommandLine::parse` turns an argument list into a request, a list of items and a
 * text. The first test runs a table of argument lists and compares request and items; the second
 * reads the text that help, version and invalid requests carry. The arguments are plain vectors of
 * byte strings handed straight to `parse`, so no process is started.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <string>
#include <vector>

#include "app/CommandLine.h"

using namespace tavrin;

namespace {

using Request = CommandLine::Request;

TEST(CommandLine, OptionsAreAnsweredAndEverythingElseIsAnItem) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        Request request;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases = {
        {"no arguments", {"tavrin"}, Request::open, {}},
        {"not even the program", {}, Request::open, {}},
        {"paths and URLs in order",
         {"tavrin", "/tmp/b", "a.txt", "file:///tmp/c"},
         Request::open,
         {"/tmp/b", "a.txt", "file:///tmp/c"}},
        {"--help", {"tavrin", "/tmp/b", "--help"}, Request::help, {}},
        {"-h", {"tavrin", "-h"}, Request::help, {}},
        {"--version", {"tavrin", "--version"}, Request::version, {}},
        {"-v", {"tavrin", "-v", "/tmp/b"}, Request::version, {}},
        {"-- ends the options", {"tavrin", "--", "--help", "-v", "-"}, Request::open, {"--help", "-v", "-"}},
        {"an item after -- among others", {"tavrin", "/tmp/a", "--", "-x"}, Request::open, {"/tmp/a", "-x"}},
        {"a lone dash is an item", {"tavrin", "-"}, Request::open, {"-"}},
        {"an unknown option", {"tavrin", "--frobnicate", "/tmp/a"}, Request::invalid, {}},
        {"bytes that are not UTF-8 stay as they are",
         {"tavrin", "/tmp/\xff\xfe", "caf\xc3\xa9"},
         Request::open,
         {"/tmp/\xff\xfe", "caf\xc3\xa9"}},
    };
    // The first argument is the program and never an item, so `{"tavrin"}` and an empty list both
    // give open with no items. `/tmp/b --help` expects an empty list too: a request other than
    // open drops the items around it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandLine commandLine = CommandLine::parse(c.arguments);
        EXPECT_EQ(commandLine.request, c.request);
        // Items are compared as `std::string`, byte for byte; a detour through `QString` would
        // replace `\xff\xfe`.
        EXPECT_EQ(commandLine.items, c.items);
    }
}

TEST(CommandLine, HelpNamesTheOptionsAndVersionTheApplication) {
    const CommandLine help = CommandLine::parse({"/usr/bin/tavrin", "--help"});
    EXPECT_TRUE(help.text.startsWith("Usage: ")) << help.text.toStdString();
    EXPECT_FALSE(help.text.contains("<executable_name>")) << help.text.toStdString();
    for (const char* option : {"-h, --help", "-v, --version", "[items...]"}) {
        EXPECT_TRUE(help.text.contains(QLatin1String(option))) << option << "\n"
                                                               << help.text.toStdString();
    }

    const CommandLine version = CommandLine::parse({"tavrin", "--version"});
    // The expected text is built from whatever name and version are set, and includes the final
    // newline.
    EXPECT_EQ(version.text, QCoreApplication::applicationName() + " " + QCoreApplication::applicationVersion() + "\n");

    const CommandLine invalid = CommandLine::parse({"tavrin", "--frobnicate"});
    // Matched without its dashes, which leaves the wording of the message free.
    EXPECT_TRUE(invalid.text.contains("frobnicate")) << invalid.text.toStdString();
}

}  // namespace
