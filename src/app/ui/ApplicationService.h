#pragma once

#include <QDBusAbstractAdaptor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DropKeys.h"

namespace tavrin {

// The running application on the session bus: the name "org.tavrin.Tavrin" at the object
// "/org/tavrin/Tavrin" with the interface org.freedesktop.Application. A second `tavrin FILE…`
// hands its files to the process that owns the name instead of running beside it, and a desktop
// that starts the entry through the bus (DBusActivatable) calls the same interface.
class ApplicationService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* serviceName = "org.tavrin.Tavrin";
    static constexpr const char* objectPath = "/org/tavrin/Tavrin";
    static constexpr const char* interfaceName = "org.freedesktop.Application";

    struct Handlers {
        // Files handed over (absolute POSIX paths), with the keys the sender found held, or none
        // when it sent none. Called on the main thread, after the bus call has been answered.
        std::function<void(const std::vector<std::string>& paths, const std::optional<DropKeys>& held)> open;
        std::function<void()> activate;
    };

    // Takes the name; none when there is no session bus or another process has the name.
    static std::unique_ptr<ApplicationService> claim(Handlers handlers);
    // Hands the files and the keys held to the process that has the name, starting none; true once
    // that process has taken them.
    static bool handOver(const std::vector<std::string>& paths, const DropKeys& held);

    ~ApplicationService() override;

    // The calls of the interface, as the adaptor receives them.
    void activate();
    void open(const QStringList& uris, const QVariantMap& platformData);

private:
    explicit ApplicationService(Handlers handlers);

    Handlers handlers_;
};

// The interface's methods on the bus, forwarded to the service that owns the adaptor.
class ApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    explicit ApplicationAdaptor(ApplicationService* service);

public Q_SLOTS:
    void Activate(const QVariantMap& platform_data);
    void Open(const QStringList& uris, const QVariantMap& platform_data);
    // The application exports no actions.
    void ActivateAction(const QString& action_name, const QVariantList& parameter, const QVariantMap& platform_data);

private:
    ApplicationService* service_;
};

}  // namespace tavrin
