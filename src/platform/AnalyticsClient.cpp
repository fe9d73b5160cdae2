/*
 * Starts the analytics client when the secret and outbox allow it, then queues events in memory
 * and writes them out in batches. A timer calls flush(), and the destructor calls it once more.
 * One mutex guards the queue and the outbox, so events may come from other threads than the
 * timer's.
 */
#include "platform/AnalyticsClient.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

#include "platform/AppIdentity.h"
#include "platform/CrashReporter.h"
#include "platform/Log.h"

namespace tavrin {

bool AnalyticsClient::isValidSecret(const QString& secret) {
    static const QRegularExpression form("^[0-9A-Fa-f]{32}$");
    return form.match(secret).hasMatch();
}

std::shared_ptr<AnalyticsClient> AnalyticsClient::start(const std::optional<QString>& secret,
                                                        const std::vector<Service>& services, AnalyticsOutbox outbox) {
    if (!secret || secret->isEmpty()) {
        LOG_INFO("no analytics application secret is set: crash reports and usage analytics are off");
        return nullptr;
    }
    if (!isValidSecret(*secret)) {
        LOG_WARNING("the analytics application secret is not 32 hexadecimal digits: crash reports and usage analytics are off");
        return nullptr;
    }
    // The folder must exist before the crash reporter is pointed at it and before the first flush.
    if (!outbox.prepare()) {
        LOG_ERROR("unable to create the analytics outbox " + outbox.folder().string());
        return nullptr;
    }
    const auto has = [&](Service service) { return std::find(services.begin(), services.end(), service) != services.end(); };
    if (has(Service::crashes)) {
        CrashReporter::install(outbox.folder(), AppIdentity::identifier, QCoreApplication::applicationVersion().toStdString());
    }
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<AnalyticsClient>(new AnalyticsClient(has(Service::analytics), std::move(outbox)));
}

AnalyticsClient::AnalyticsClient(bool analytics, AnalyticsOutbox outbox)
    : analytics_(analytics), outbox_(std::move(outbox)) {
    connect(&timer_, &QTimer::timeout, this, &AnalyticsClient::flush);
    // Without the analytics service the timer stays stopped and trackEvent() queues nothing, so
    // flush() finds an empty queue.
    if (analytics_) timer_.start(std::chrono::seconds(30));
}

AnalyticsClient::~AnalyticsClient() { flush(); }

void AnalyticsClient::setTransmissionInterval(std::chrono::milliseconds interval) {
    if (analytics_) timer_.start(interval);
}

std::chrono::milliseconds AnalyticsClient::transmissionInterval() const { return timer_.intervalAsDuration(); }

void AnalyticsClient::trackEvent(const QString& name, const Properties& properties) {
    if (!analytics_) return;
    std::lock_guard lock(mutex_);
    // With 1000 events waiting, the oldest goes to make room for the new one.
    if (queued_.size() >= maximumQueued) queued_.erase(queued_.begin());
    queued_.push_back({name, properties, QDateTime::currentDateTimeUtc()});
}

void AnalyticsClient::flush() {
    std::lock_guard lock(mutex_);
    if (queued_.empty()) return;
    // The lock is held through the write, so no event can join the queue in between and be cleared
    // unwritten.
    if (outbox_.write(queued_, AppIdentity::identifier, QCoreApplication::applicationVersion())) {
        queued_.clear();
    } else {
        LOG_WARNING("unable to write usage events to the outbox; keeping them for the next interval");
    }
}

}  // namespace tavrin
