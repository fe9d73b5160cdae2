#pragma once

#include <QProcessEnvironment>
#include <QString>

#include "support/TempDir.h"

namespace tavrin {

// The environment in which a test starts the application's binary: no display of its own, and
// its settings, logs and data in `dir` ("config", "state", "data").
inline QProcessEnvironment appEnvironment(const TempDir& dir) {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(dir.file("config")));
    environment.insert("XDG_STATE_HOME", QString::fromStdString(dir.file("state")));
    environment.insert("XDG_DATA_HOME", QString::fromStdString(dir.file("data")));
    return environment;
}

}  // namespace tavrin
