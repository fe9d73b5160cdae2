#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/EventLoop.h"

// Core tests run with a Qt application object so that the store and the dispatch helpers have a
// main thread with an event loop to post to.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    const int status = RUN_ALL_TESTS();
    tavrin::finishBackgroundWork();
    return status;
}
