#pragma once

#include "app/DropAction.h"
#include "app/DropKeys.h"

namespace tavrin {

class UserDefaults;

namespace DropActionChoice {

// The action for items dropped on the application's icon while `held` was held (its modifier set
// present, possibly empty): the user's own binding from "dropkeys", else the built-in binding,
// else the "dropAction" setting, else `info`.
DropAction choose(const DropKeys& held, const UserDefaults& defaults);

}  // namespace DropActionChoice

}  // namespace tavrin
