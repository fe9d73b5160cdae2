/*
 * Polls the key codes of the source's range in ascending order, both ends included, and joins the
 * characters of the keys found down.
 */
#include "app/KeyboardState.h"

#include "platform/KeySource.h"
#include "platform/Log.h"

namespace tavrin {

std::optional<QString> keyboardState(const KeySource& keys) {
    QString result;
    for (int code = keys.firstKeyCode(); code <= keys.lastKeyCode(); ++code) {
        LOG_VERBOSE(QString("checking char code %1...").arg(code));
        const bool down = keys.isKeyDown(code);
        LOG_VERBOSE(QString("charCode keyState: %1 => %2").arg(code).arg(down ? "true" : "false"));
        if (!down) continue;
        // A pressed key without characters adds nothing, so holding just such keys answers none,
        // like no key at all.
        if (const auto characters = keys.characters(code)) {
            LOG_DEBUG("detected character pressed: " + *characters);
            result += *characters;
        }
    }
    LOG_DEBUG("current keyboard state: " + result);
    if (result.isEmpty()) return std::nullopt;
    return result;
}

}  // namespace tavrin
