#include "app/WindowOpeners.h"

WindowOpeners& WindowOpeners::shared() {
    static WindowOpeners openers;
    return openers;
}
