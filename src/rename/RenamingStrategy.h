#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "rename/CaseFormat.h"
#include "rename/RenameResult.h"

namespace tavrin::rename {

// A rename rule: turns one file name (the last path component) into a new one and never touches
// the disk. Callers hold a finished rule as a shared, read-only reference, so it may be applied
// on any thread.
class RenamingStrategy {
public:
    virtual ~RenamingStrategy() = default;

    virtual const std::optional<QString>& prefix() const = 0;
    virtual void setPrefix(std::optional<QString> prefix) = 0;
    virtual const std::optional<QString>& suffix() const = 0;
    virtual void setSuffix(std::optional<QString> suffix) = 0;
    virtual bool preserveExtensions() const = 0;
    virtual void setPreserveExtensions(bool preserve) = 0;
    virtual std::optional<int> maxLength() const = 0;
    virtual void setMaxLength(std::optional<int> maxLength) = 0;
    virtual std::optional<CaseFormat> caseFormat() const = 0;
    virtual void setCaseFormat(std::optional<CaseFormat> format) = 0;

    // Whether the rule may be used; a rule that is applied has passed this.
    virtual bool validate() const = 0;

    // The new name for `fileName`, or the error that keeps this name from being renamed.
    virtual RenameResult apply(const QString& fileName) const = 0;
};

using RenamingStrategyPtr = std::shared_ptr<const RenamingStrategy>;

}  // namespace tavrin::rename
