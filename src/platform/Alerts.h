#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace tavrin {

// What a modal alert shows. An empty `buttons` list means the platform's single OK button.
struct AlertRequest {
    enum class Style {
        warning,
        informational,
        critical
    };

    Style style = Style::warning;
    QString iconName;  // an image of the application's resources, e.g. "TavrinIcon"
    QString message;
    QString informativeText;
    QStringList buttons;  // first is the default
};

// Runs modal alerts. Injected so that commands can be tested without a modal loop.
class Alerts {
public:
    virtual ~Alerts() = default;

    // Runs on the main thread until the user answers; gives the index of the button pressed
    // (0 for the single OK button), or -1 when the alert was dismissed without one.
    virtual int run(const AlertRequest& request) = 0;

    // The presenter in use; until one is installed, alerts are logged and answered with -1.
    static std::shared_ptr<Alerts> shared();
    static void install(std::shared_ptr<Alerts> alerts);
};

}  // namespace tavrin
