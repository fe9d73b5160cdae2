#include <QApplication>
#include <gtest/gtest.h>

#include "support/EventLoop.h"

// Widget tests never need a display: the offscreen platform is forced when none was chosen.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int status = RUN_ALL_TESTS();
    tavrin::finishBackgroundWork();
    return status;
}
