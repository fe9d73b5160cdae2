#pragma once

#include <QDateTime>
#include <QString>

#include <filesystem>
#include <vector>

#include "platform/Analytics.h"

namespace tavrin {

// The folder where usage events and crash reports wait to be sent: one file per batch of events
// ("events-<time>-<pid>-<n>.json") and one per crash ("crash-<time>-<pid>.pb"). Files appear whole
// (written under another name, then renamed). The folder is private to the user (0700). Nothing
// here sends the files, so the outbox keeps only the newest of each kind.
class AnalyticsOutbox {
public:
    static constexpr int maximumBatches = 200;
    static constexpr int maximumCrashReports = 20;

    struct Event {
        QString name;
        Analytics::Properties properties;
        QDateTime time;
    };

    explicit AnalyticsOutbox(std::filesystem::path folder);

    // $XDG_STATE_HOME/org.tavrin.Tavrin/outbox
    static std::filesystem::path defaultFolder();

    const std::filesystem::path& folder() const { return folder_; }

    // Makes the folder when it is missing, and drops the oldest crash reports beyond the limit;
    // false when the folder cannot be made.
    bool prepare() const;

    // Writes one batch, then drops the oldest batches beyond the limit; an empty batch writes
    // nothing. False when the file cannot be written.
    bool write(const std::vector<Event>& events, const QString& identifier, const QString& version);

private:
    void keepNewest(const QString& pattern, int count) const;

    std::filesystem::path folder_;
    int batches_ = 0;
};

}  // namespace tavrin
