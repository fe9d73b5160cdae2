#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/Analytics.h"
#include "platform/AnalyticsOutbox.h"

namespace tavrin {

// The crash-report and usage-analytics client. It runs only when started with an application
// secret; events are queued in memory and written to the outbox on every transmission interval
// (and when the client ends); crash reports are written by the fatal-signal handler. The secret
// is never written anywhere and never logged.
class AnalyticsClient : public QObject, public Analytics {
    Q_OBJECT
public:
    enum class Service {
        crashes,
        analytics
    };

    // The setting that holds the application secret: 32 hexadecimal digits.
    static constexpr const char* secretSetting = "analyticsAppSecret";

    // Events kept while the outbox cannot be written; beyond that the oldest are dropped.
    static constexpr size_t maximumQueued = 1000;

    static bool isValidSecret(const QString& secret);

    // A running client for the given services, or none (the client stays off) when the secret is
    // missing or malformed or the outbox cannot be made. Call on the main thread.
    static std::shared_ptr<AnalyticsClient> start(const std::optional<QString>& secret,
                                                  const std::vector<Service>& services,
                                                  AnalyticsOutbox outbox = AnalyticsOutbox(AnalyticsOutbox::defaultFolder()));

    ~AnalyticsClient() override;

    void setTransmissionInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds transmissionInterval() const;

    void trackEvent(const QString& name, const Properties& properties = {}) override;

    // Writes the queued events to the outbox now.
    void flush();

private:
    AnalyticsClient(bool analytics, AnalyticsOutbox outbox);

    const bool analytics_;
    std::mutex mutex_;
    AnalyticsOutbox outbox_;
    std::vector<AnalyticsOutbox::Event> queued_;
    QTimer timer_;
};

}  // namespace tavrin
