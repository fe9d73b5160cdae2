/*
 * Stores batches of usage events as compact JSON files and limits how many files of each kind stay
 * in the folder. prepare() comes first, since write() does not create the folder. Crash reports
 * are trimmed in prepare(), event batches after each successful write.
 */
#include "platform/AnalyticsOutbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <unistd.h>

#include <system_error>

#include "platform/StateFolder.h"

namespace tavrin {

AnalyticsOutbox::AnalyticsOutbox(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path AnalyticsOutbox::defaultFolder() { return StateFolder::path() / "outbox"; }

bool AnalyticsOutbox::prepare() const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return false;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, error);
    if (!std::filesystem::is_directory(folder_, error)) return false;
    keepNewest("crash-*.pb", maximumCrashReports);
    return true;
}

// The names start with the time in milliseconds, so their order is the order of writing.
void AnalyticsOutbox::keepNewest(const QString& pattern, int count) const {
    QDir folder(QString::fromStdString(folder_.string()));
    const QStringList names = folder.entryList({pattern}, QDir::Files, QDir::Name);
    // The first names are the oldest: with 203 files and a count of 200, the first three go. Below
    // the limit the bound is negative and nothing is removed.
    for (qsizetype i = 0; i < names.size() - count; ++i) folder.remove(names[i]);
}

bool AnalyticsOutbox::write(const std::vector<Event>& events, const QString& identifier, const QString& version) {
    if (events.empty()) return true;
    QJsonArray list;
    for (const auto& event : events) {
        QJsonObject properties;
        for (auto it = event.properties.begin(); it != event.properties.end(); ++it) properties[it.key()] = it.value();
        list.append(QJsonObject{{"name", event.name},
                                {"properties", properties},
                                {"time", event.time.toUTC().toString(Qt::ISODateWithMs)}});
    }
    const QJsonObject batch{{"app", identifier}, {"version", version}, {"events", list}};

    // The counter keeps names apart when one process writes twice in a millisecond, and its zero
    // padding keeps them in order: 000001 sorts before 000002.
    const QString name = QString("events-%1-%2-%3.json")
                             .arg(QDateTime::currentMSecsSinceEpoch())
                             .arg(qint64(getpid()))
                             .arg(++batches_, 6, 10, QChar('0'));
    QSaveFile file(QString::fromStdString((folder_ / name.toStdString()).string()));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QJsonDocument(batch).toJson(QJsonDocument::Compact));
    // QSaveFile gives the file its final name only here, and commit() also fails if an earlier
    // write did.
    if (!file.commit()) return false;
    keepNewest("events-*.json", maximumBatches);
    return true;
}

}  // namespace tavrin
