#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QProcess>

#include "app/DropKeys.h"
#include "app/ui/ApplicationService.h"
#include "support/AppEnvironment.h"
#include "support/EventLoop.h"
#include "support/TempDir.h"

using namespace tavrin;

namespace {

struct Handed {
    std::vector<std::string> paths;
    std::optional<DropKeys> held;
};

// This process in the place of a running Tavrin, recording what it is handed.
class ApplicationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        service = ApplicationService::claim(
            {[this](const std::vector<std::string>& paths, const std::optional<DropKeys>& held) {
                 handed.push_back({paths, held});
             },
             [this] { ++activations; }});
        ASSERT_NE(service, nullptr) << "the name is free on the test's own bus";
    }

    // The interface called from a connection of its own, as another program of the session would.
    static void call(const char* method, const QVariantList& arguments) {
        QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "another program");
        QDBusMessage message = QDBusMessage::createMethodCall(ApplicationService::serviceName, ApplicationService::objectPath,
                                                              ApplicationService::interfaceName, method);
        message.setArguments(arguments);
        other.asyncCall(message);
    }

    TempDir dir;
    std::vector<Handed> handed;
    int activations = 0;
    std::unique_ptr<ApplicationService> service;
};

}  // namespace

TEST_F(ApplicationServiceTest, ASecondTavrinHandsItsFilesAndKeysToTheOneThatRunsAndEnds) {
    const std::string file = dir.write("handed.txt");
    QProcess second;
    second.setProcessEnvironment(appEnvironment(dir));
    second.setWorkingDirectory(QString::fromStdString(dir.path()));
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(TAVRIN_APP_BINARY, {QString::fromStdString(file), "relative name.txt"});
    ASSERT_TRUE(second.waitForStarted(10000));

    ASSERT_TRUE(processEventsUntil([&] { return !handed.empty(); }, 60000));
    EXPECT_EQ(handed.front().paths, (std::vector<std::string>{file, dir.file("relative name.txt")}));
    // Keys as the second process read them: none on a display without a keyboard.
    EXPECT_EQ(handed.front().held, (DropKeys{std::nullopt, ModifierKeys()}));
    ASSERT_TRUE(processEventsUntil([&] { return second.state() == QProcess::NotRunning; }, 30000))
        << "the second process ends once its files are handed over";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(handed.size(), 1u);
}

// Any program of the session may call: only files of this machine are taken, and platform data
// that is not a second Tavrin's leaves the keys to be read by the receiver.
TEST_F(ApplicationServiceTest, WhatOtherProgramsSendIsReadAsTheCommandLineIs) {
    const std::string file = dir.write("b.txt");
    QVariantMap desktopData{{"activation-token", "t"}, {"org.tavrin.Tavrin.modifiers", "not a number"}};
    call("Open", {QStringList{"https://example.org/a.txt", "file:///tmp/a%00b", "file://" + QString::fromStdString(file)},
                  desktopData});
    ASSERT_TRUE(processEventsUntil([&] { return !handed.empty(); }, 10000));
    EXPECT_EQ(handed.front().paths, std::vector<std::string>{file});
    EXPECT_EQ(handed.front().held, std::nullopt);

    // Nothing that names a file opens nothing.
    call("Open", {QStringList{"https://example.org/a.txt"}, QVariantMap()});
    call("Activate", {QVariantMap()});
    ASSERT_TRUE(processEventsUntil([&] { return activations == 1; }, 10000));
    EXPECT_EQ(handed.size(), 1u);
}

TEST_F(ApplicationServiceTest, NothingIsHandedOverWhenNoTavrinHasTheName) {
    service.reset();
    EXPECT_FALSE(ApplicationService::handOver({dir.write("a.txt")}, DropKeys{}));
}
