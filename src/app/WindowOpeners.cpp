/*
 * Makes the shared openers on first use, with every entry empty.
 */
#include "app/WindowOpeners.h"

namespace tavrin {

WindowOpeners& WindowOpeners::shared() {
    static WindowOpeners openers;
    return openers;
}

}  // namespace tavrin
