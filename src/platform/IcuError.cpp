/*
 * Wraps ICU status codes in std::error_code without changing the number, and words the text only
 * when message() is called.
 */
#include "platform/IcuError.h"

#include <unicode/utypes.h>

#include <string>

#include "platform/Localizable.h"

namespace tavrin {

namespace {

class IcuCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "ICU"; }

    std::string message(int condition) const override {
        const auto status = static_cast<UErrorCode>(condition);
        std::string code = u_errorName(status);
        // A bounded match that ran out of time, or was stopped, used an expression that is valid.
        if (status == U_REGEX_TIME_OUT || status == U_REGEX_STOPPED_BY_CALLER)
            return Localizable::text("The regular expression took too long (%1).").arg(QString::fromStdString(code)).toStdString();
        // The time-out and stop codes lie in this range too, so they must be tested first, or a
        // valid expression would be called invalid.
        if (status >= U_REGEX_ERROR_START && status < U_REGEX_ERROR_LIMIT)
            return Localizable::text("The regular expression is not valid (%1).").arg(QString::fromStdString(code)).toStdString();
        return code;
    }
};

}  // namespace

const std::error_category& icuCategory() {
    // Categories compare by address, so every error made here must share this one instance.
    static const IcuCategory category;
    return category;
}

std::error_code makeIcuError(UErrorCode status) { return {static_cast<int>(status), icuCategory()}; }

}  // namespace tavrin
