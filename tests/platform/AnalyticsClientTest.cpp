/*
 * Checks the path from tracked events to files in an outbox folder, and the report a fatal signal
 * leaves behind. AnalyticsClient queues events in memory and writes them as a JSON batch when its
 * interval passes or flush is called, while AnalyticsOutbox limits how many batches and crash
 * reports remain. Each test works in its own TempDir, so exact file counts can be expected.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>
#include <filesystem>

#include "CrashReport.pb-c.h"
#include "platform/AnalyticsClient.h"
#include "platform/CrashReporter.h"
#include "support/EventLoop.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

using namespace tavrin;

namespace {

const QString secret = "0123456789abcdef0123456789ABCDEF";

// Sorted by name, which the tests rely on when they take the first file as the oldest.
QStringList filesIn(const std::string& folder, const QString& pattern) {
    return QDir(QString::fromStdString(folder)).entryList({pattern}, QDir::Files, QDir::Name);
}

QByteArray contents(const std::string& folder, const QString& name) {
    return fileContents(folder + "/" + name.toStdString());
}

TEST(AnalyticsClient, StaysOffWithoutAUsableSecret) {
    TempDir dir;
    const std::string outbox = dir.file("outbox");
    // The last candidate is as long as the working secret but ends in g, which is not a hex digit,
    // so the right length is not enough.
    for (const std::optional<QString>& candidate :
         {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("0123"),
          std::optional<QString>("0123456789abcdef0123456789abcdeg")}) {
        EXPECT_EQ(AnalyticsClient::start(candidate, {AnalyticsClient::Service::analytics}, AnalyticsOutbox(outbox)),
                  nullptr);
    }
    // A refused start must not create the folder either.
    EXPECT_FALSE(QDir(QString::fromStdString(outbox)).exists());
}

TEST(AnalyticsClient, WritesQueuedEventsToTheOutboxOnEachInterval) {
    TempDir dir;
    const std::string outbox = dir.file("outbox");
    auto client = AnalyticsClient::start(secret, {AnalyticsClient::Service::analytics}, AnalyticsOutbox(outbox));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->transmissionInterval(), std::chrono::seconds(30));
    // In Qt's hexadecimal permission flags this mask covers group and others, so only the owner
    // may have access to the folder.
    EXPECT_EQ(QFile::permissions(QString::fromStdString(outbox)) & 0x0077, 0);

    client->trackEvent("Window Opened", {{"controller", "ListWindow"}});
    client->trackEvent("dropkey-save-failure");
    EXPECT_TRUE(filesIn(outbox, "*").isEmpty());

    // The shorter interval must also apply to the events already queued, which would otherwise
    // wait for the thirty seconds.
    client->setTransmissionInterval(std::chrono::milliseconds(10));
    ASSERT_TRUE(processEventsUntil([&] { return !filesIn(outbox, "events-*.json").isEmpty(); }));
    const QStringList files = filesIn(outbox, "*");
    // Matches every file name, so a temporary file left beside the batch would fail here.
    ASSERT_EQ(files.size(), 1);
    const QByteArray json = contents(outbox, files.first());
    EXPECT_FALSE(json.contains(secret.toLatin1())) << "the secret must never reach the outbox";
    const QJsonObject batch = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(batch["app"].toString(), "org.tavrin.Tavrin");
    const QJsonArray events = batch["events"].toArray();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0]["name"].toString(), "Window Opened");
    EXPECT_EQ(events[0]["properties"]["controller"].toString(), "ListWindow");
    EXPECT_EQ(events[1]["name"].toString(), "dropkey-save-failure");
    EXPECT_TRUE(events[1]["properties"].toObject().isEmpty());

    client.reset();
    EXPECT_EQ(filesIn(outbox, "*").size(), 1) << "nothing was left to write when the client ended";
}

TEST(AnalyticsClient, KeepsOnlyTheNewestQueuedEventsWhileTheOutboxCannotBeWritten) {
    TempDir dir;
    const std::string outbox = dir.file("outbox");
    auto client = AnalyticsClient::start(secret, {AnalyticsClient::Service::analytics}, AnalyticsOutbox(outbox));
    ASSERT_NE(client, nullptr);
    // Removes the folder, which is still empty, so that a plain file can take its path and make
    // writing fail.
    std::filesystem::remove(outbox);
    dir.write("outbox", "a file in the way");
    // Queues five more than the limit: events 0 to 4 are dropped and event 5 becomes the oldest
    // one kept.
    for (size_t i = 0; i < AnalyticsClient::maximumQueued + 5; ++i) client->trackEvent(QString("event %1").arg(i));
    // This write cannot succeed, and the events must stay queued for the second flush.
    client->flush();

    std::filesystem::remove(outbox);
    dir.mkdir("outbox");
    client->flush();
    const QStringList files = filesIn(outbox, "events-*.json");
    ASSERT_EQ(files.size(), 1);
    const QJsonArray events = QJsonDocument::fromJson(contents(outbox, files.first())).object()["events"].toArray();
    ASSERT_EQ(size_t(events.size()), AnalyticsClient::maximumQueued);
    EXPECT_EQ(events.first()["name"].toString(), "event 5");
}

TEST(AnalyticsOutbox, KeepsOnlyTheNewestBatchesAndCrashReports) {
    TempDir dir;
    const std::string folder = dir.file("outbox");
    // The numbers in the names rise with i and have equal length, so name order is age order. With
    // two files too many, those ending in 0 and 1 go and the one ending in 2 comes first.
    for (int i = 0; i < AnalyticsOutbox::maximumCrashReports + 2; ++i) {
        dir.write("outbox/crash-" + std::to_string(1766300000000 + i) + "-7.pb", "");
    }
    AnalyticsOutbox outbox(folder);
    ASSERT_TRUE(outbox.prepare());
    const QStringList crashes = filesIn(folder, "crash-*.pb");
    ASSERT_EQ(crashes.size(), AnalyticsOutbox::maximumCrashReports);
    EXPECT_EQ(crashes.first(), "crash-1766300000002-7.pb");

    // Each call writes a batch of one event. Batches 0 and 1 must go, and names must sort in the
    // order of writing even when batches follow each other quickly.
    for (int i = 0; i < AnalyticsOutbox::maximumBatches + 2; ++i) {
        ASSERT_TRUE(outbox.write({{QString("event %1").arg(i), {}, QDateTime::currentDateTimeUtc()}}, "app", "1"));
    }
    const QStringList batches = filesIn(folder, "events-*.json");
    ASSERT_EQ(batches.size(), AnalyticsOutbox::maximumBatches);
    const QJsonObject oldest = QJsonDocument::fromJson(contents(folder, batches.first())).object();
    EXPECT_EQ(oldest["events"][0]["name"].toString(), "event 2");
}

TEST(CrashReporter, AFatalSignalLeavesAReportThatDecodes) {
    TempDir dir;
    // The statement runs in a child process, so the test itself survives. KilledBySignal passes
    // only if the child really dies of SIGSEGV, so the handler must not end it with a normal exit
    // after writing the report.
    EXPECT_EXIT(
        {
            CrashReporter::install(dir.path(), "org.tavrin.Tavrin", "1.2.3");
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");

    const QStringList files = filesIn(dir.path(), "*");
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
    ASSERT_TRUE(files.first().startsWith("crash-") && files.first().endsWith(".pb"));
    const QByteArray bytes = contents(dir.path(), files.first());
    Tavrin__CrashReport* report =
        tavrin__crash_report__unpack(nullptr, size_t(bytes.size()), reinterpret_cast<const uint8_t*>(bytes.constData()));
    // Unpacking returns null for malformed bytes, so this is what proves that the report decodes.
    ASSERT_NE(report, nullptr);
    EXPECT_STREQ(report->app_identifier, "org.tavrin.Tavrin");
    EXPECT_STREQ(report->app_version, "1.2.3");
    EXPECT_EQ(report->signal, SIGSEGV);
    EXPECT_GT(report->pid, 0);
    // The report must carry the child's process id, not that of the test process reading it.
    EXPECT_NE(report->pid, getpid());
    EXPECT_GT(report->n_frames, 0u);
    // Both times are in milliseconds, which leaves a tolerance of one minute.
    EXPECT_NEAR(double(report->time_ms), double(QDateTime::currentMSecsSinceEpoch()), 60000.0);
    tavrin__crash_report__free_unpacked(report, nullptr);
}

}  // namespace
