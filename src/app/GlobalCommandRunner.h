#pragma once

#include "app/GlobalCommandCase.h"
#include "app/commands/CommandContext.h"

namespace tavrin {

namespace GlobalCommandRunner {

// Hands a case to its record on the performing thread; the window-opening cases go to the
// registered openers on the main thread.
void run(const GlobalCommandCase::Value& value, const CommandContext& context);

}  // namespace GlobalCommandRunner

}  // namespace tavrin
