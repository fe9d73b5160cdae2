#pragma once

#include <QMap>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace tavrin {

// The usage-analytics interface: named events with optional text properties.
class Analytics {
public:
    using Properties = QMap<QString, QString>;

    virtual ~Analytics() = default;
    virtual void trackEvent(const QString& name, const Properties& properties = {}) = 0;

    // The client every subsystem sends to; until one is installed, events go nowhere.
    static std::shared_ptr<Analytics> shared();
    static void install(std::shared_ptr<Analytics> client);
};

// Keeps every event in memory, for tests.
class RecordingAnalytics : public Analytics {
public:
    struct Event {
        QString name;
        Properties properties;
    };

    void trackEvent(const QString& name, const Properties& properties = {}) override;
    std::vector<Event> events() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
};

}  // namespace tavrin
