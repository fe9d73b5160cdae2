/*
 * Exercises the file manager calls over a real session bus, so the tests need one to be running.
 * With a fake service registered, they check the method, the URIs and the startup id that arrive;
 * without one, they check the fallback to opening folders and the errors reported. Answers come
 * through callbacks, so each test spins the event loop until its result is there. The tests share
 * the bus and the installed workspace, and so give back the service name and the workspace they
 * set.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QThread>

#include <mutex>

#include "app/GlobalCommands.h"
#include "app/GlobalState.h"
#include "platform/ui/DesktopWorkspace.h"
#include "platform/ui/FileManagerBus.h"
#include "support/EventLoop.h"
#include "support/LogCapture.h"
#include "support/PathOf.h"
#include "support/TempDir.h"
#include "files/FileSystems.h"

using namespace tavrin;

namespace {

struct Call {
    QString method;
    QStringList uris;
    QString startupId;
};

// A file manager of our own on the private session bus, answering on a thread of its own.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // Returns a copy made under the lock, because the slots append on the service's thread while a
    // test reads from its own.
    std::vector<Call> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

public Q_SLOTS:
    // The slots are exported as bus methods, so their names and parameter types form the signature
    // a caller must match: a list of strings, then a string.
    void ShowItems(const QStringList& uris, const QString& startupId) { record("ShowItems", uris, startupId); }
    void ShowFolders(const QStringList& uris, const QString& startupId) { record("ShowFolders", uris, startupId); }
    void ShowItemProperties(const QStringList& uris, const QString& startupId) {
        record("ShowItemProperties", uris, startupId);
    }

private:
    void record(const char* method, const QStringList& uris, const QString& startupId) {
        std::lock_guard lock(mutex_);
        calls_.push_back({method, uris, startupId});
    }

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

// Owns the fake file manager, its thread and its bus connection for the length of one test.
// Construction returns once the service name has been requested, and destruction once it has been
// released, so a following test can count on the name being free of this one.
class FakeService {
public:
    FakeService() {
        thread_.start();
        object_ = new FakeFileManager;
        // An object can be moved only while it has no parent, which is why it is created without
        // one and deleted by hand.
        object_->moveToThread(&thread_);
        // The blocking call makes registered_ final before the constructor returns. It needs the
        // thread's event loop to run and must come from another thread, or it would wait for
        // itself.
        QMetaObject::invokeMethod(
            object_, [this] {
                QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection);
                bus.registerObject(FileManagerBus::objectPath, object_, QDBusConnection::ExportAllSlots);
                registered_ = bus.registerService(FileManagerBus::service);
            },
            Qt::BlockingQueuedConnection);
    }
    ~FakeService() {
        QMetaObject::invokeMethod(
            object_, [this] {
                // This looks up the connection opened in the constructor by its name; it does not
                // open a new one.
                QDBusConnection bus(kConnection);
                bus.unregisterService(FileManagerBus::service);
                bus.unregisterObject(FileManagerBus::objectPath);
                QDBusConnection::disconnectFromBus(kConnection);
                // Deleted on the thread it lives on, while that thread's event loop still runs, so
                // quit comes after.
                delete object_;
            },
            Qt::BlockingQueuedConnection);
        thread_.quit();
        // A QThread must have finished before it is destroyed.
        thread_.wait();
    }

    bool registered() const { return registered_; }
    std::vector<Call> calls() const { return object_->calls(); }

private:
    static constexpr const char* kConnection = "fake-file-manager";
    QThread thread_;
    FakeFileManager* object_ = nullptr;
    bool registered_ = false;
};

}  // namespace

TEST(FileManagerBus, SendsEachItemAsOneEncodedUriInATypedList) {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
    FakeService service;
    ASSERT_TRUE(service.registered());
    TempDir dir;
    // The name mixes characters that are special in a URI or a shell with the byte 0xff, which is
    // not valid UTF-8 and must still arrive, as %FF.
    const std::string tricky = dir.write("say \"hi\" #1 at 100% \xff.txt");
    const std::string folder = dir.mkdir("a folder; rm -rf ~");
    const QList<QUrl> items = {pathOf(tricky).url(), pathOf(folder).url()};

    // The outer optional is empty until the callback has run; the inner one then holds the error,
    // or nothing on success.
    std::optional<std::optional<QString>> answer;
    FileManagerBus::showItems(items, [&](const std::optional<QString>& error) { answer = error; });
    ASSERT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt);

    ASSERT_EQ(service.calls().size(), 1u);
    const Call call = service.calls().front();
    EXPECT_EQ(call.method, "ShowItems");
    EXPECT_EQ(call.startupId, "");
    ASSERT_EQ(call.uris.size(), 2);
    EXPECT_TRUE(call.uris[0].endsWith("/say%20%22hi%22%20%231%20at%20100%25%20%FF.txt")) << call.uris[0].toStdString();
    // Compared as raw bytes, since decoding the path to a QString would lose the 0xff.
    EXPECT_EQ(QByteArray::fromPercentEncoding(QUrl(call.uris[0]).path(QUrl::FullyEncoded).toLatin1()).toStdString(), tricky);
    // The URI of a folder ends in a slash, which the path from mkdir lacks.
    EXPECT_EQ(QUrl(call.uris[1]).toLocalFile().toStdString(), folder + "/");
}

TEST(FileManagerBus, TheFinderInfoCommandAsksForEachItemsProperties) {
    FakeService service;
    ASSERT_TRUE(service.registered());
    Workspace::install(std::make_shared<DesktopWorkspace>([](const QUrl&) { return true; }));
    LogCapture log;
    TempDir dir;
    const Path first = pathOf(dir.write("first \"one\""));
    const Path second = pathOf(dir.write("second"));
    Store<GlobalState> store{GlobalState{}};

    store.perform(GlobalCommands<GlobalState>::finderInfo(std::vector<Path>{first, second}));
    // The command sends one call for each path, so two log lines mark the end of both.
    ASSERT_TRUE(processEventsUntil([&] { return log.count("item properties shown. path=[") == 2; }));
    const auto calls = service.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "ShowItemProperties");
    EXPECT_EQ(calls[0].uris, QStringList{first.url().toString(QUrl::FullyEncoded)});
    EXPECT_EQ(calls[1].uris, QStringList{second.url().toString(QUrl::FullyEncoded)});
    EXPECT_TRUE(log.contains("item properties shown. path=[" + dir.file("first \"one\"") + "]"));
    Workspace::install(nullptr);
}

TEST(FileManagerBus, WithoutAFileManagerRevealingOpensTheFoldersAndPropertiesFail) {
    // A file manager already on the bus would answer the calls and the fallback would not be
    // reached.
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(FileManagerBus::service));
    std::vector<QUrl> opened;
    auto workspace = std::make_shared<DesktopWorkspace>([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    LogCapture log;
    TempDir dir;
    const Path a = pathOf(dir.write("one/a"));
    const Path b = pathOf(dir.write("one/b"));
    const Path folder = pathOf(dir.mkdir("two/folder"));

    std::optional<std::optional<QString>> revealed;
    workspace->reveal({a.url(), b.url(), folder.url()}, [&](const std::optional<QString>& error) { revealed = error; });
    ASSERT_TRUE(processEventsUntil([&] { return revealed.has_value(); }));
    // Three items give two folders: one/a and one/b share a parent, which is opened once, and
    // two/folder is shown by opening its parent, not itself.
    EXPECT_EQ(opened, (std::vector<QUrl>{pathOf(dir.file("one")).url(), pathOf(dir.file("two")).url()}));
    EXPECT_TRUE(log.contains("no file manager revealed the items, opening their folders."));
    EXPECT_EQ(*revealed, std::nullopt) << "the folders stood in";

    std::optional<std::optional<QString>> answer;
    // Properties have no folder to fall back on, so the bus error itself reaches the callback.
    workspace->showItemProperties(a.url(), [&](const std::optional<QString>& error) { answer = error; });
    ASSERT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->has_value());
    EXPECT_TRUE((*answer)->startsWith("org.freedesktop.DBus.Error.ServiceUnknown")) << (*answer)->toStdString();
}

TEST(FileManagerBus, ARevealFailsWhenNeitherAFileManagerNorTheFoldersOpen) {
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(FileManagerBus::service));
    // An opener that returns false makes the fallback fail too; the error then reported is the one
    // from the bus.
    auto workspace = std::make_shared<DesktopWorkspace>([](const QUrl&) { return false; });
    TempDir dir;
    std::optional<std::optional<QString>> revealed;
    workspace->reveal({pathOf(dir.write("a")).url()}, [&](const std::optional<QString>& error) { revealed = error; });
    ASSERT_TRUE(processEventsUntil([&] { return revealed.has_value(); }));
    ASSERT_TRUE(revealed->has_value());
    EXPECT_TRUE((*revealed)->startsWith("org.freedesktop.DBus.Error.ServiceUnknown")) << (*revealed)->toStdString();
}

#include "FileManagerBusTest.moc"
