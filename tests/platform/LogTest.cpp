#include <gtest/gtest.h>

#include "platform/Log.h"
#include "support/LogCapture.h"

using namespace tavrin;

TEST(Log, EveryMessageCarriesItsSeverityFunctionFileAndLine) {
    LogCapture capture;
    const int line = __LINE__ + 1;
    LOG_WARNING(QString("careful ") + QChar(0x00e9));
    LOG_VERBOSE("fine detail");
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, spdlog::level::warn);
    EXPECT_EQ(lines[0].message, "careful \xc3\xa9");
    EXPECT_EQ(lines[0].line, line);
    EXPECT_NE(lines[0].file.find("LogTest.cpp"), std::string::npos);
    EXPECT_EQ(lines[0].function, "TestBody");
    EXPECT_EQ(lines[1].level, spdlog::level::trace);
}
