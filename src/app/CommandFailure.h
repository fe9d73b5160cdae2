#pragma once

#include <QString>

#include <vector>

#include "platform/Alerts.h"

namespace tavrin {

// How a command the user started tells of what it could not do: besides its own log line, an
// alert that says what failed, naming each item and the reason.
namespace CommandFailure {

struct Item {
    QString name;    // the item as the user knows it (its name); empty when the reason says it all
    QString reason;  // the platform's error text
};

// The alert: `message` says what failed; its informative text has one line per item, "name":
// reason, at most `shownItems` of them, and then how many more there were.
AlertRequest alert(const QString& message, const std::vector<Item>& failures);

// Runs the alert on the main thread, always queued: the caller (a worker, a bus reply) never
// waits for the user's answer, and no alert runs inside the code that failed.
void show(const QString& message, const std::vector<Item>& failures);

inline constexpr size_t shownItems = 10;

}  // namespace CommandFailure

}  // namespace tavrin
