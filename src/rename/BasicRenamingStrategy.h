#pragma once

#include <mutex>

#include "rename/NameModification.h"
#include "rename/RenamingStrategy.h"

namespace tavrin::rename {

// The rename rule built from the rename dialog's settings. Set it up, check it with `validate()`,
// then hand it out as a `RenamingStrategyPtr`; from then on it is only read.
class BasicRenamingStrategy final : public RenamingStrategy {
public:
    // Rules shorter than this are refused: too little of a name would be left to tell items apart.
    static constexpr int minimumMaxLength = 8;

    BasicRenamingStrategy() = default;
    BasicRenamingStrategy(const BasicRenamingStrategy&) = delete;
    BasicRenamingStrategy& operator=(const BasicRenamingStrategy&) = delete;

    const NameModification& name() const { return name_; }
    void setName(NameModification name) { name_ = std::move(name); }
    bool applyToFiles() const { return applyToFiles_; }
    void setApplyToFiles(bool apply) { applyToFiles_ = apply; }
    bool applyToDirectories() const { return applyToDirectories_; }
    void setApplyToDirectories(bool apply) { applyToDirectories_ = apply; }
    bool caseSensitive() const { return caseSensitive_; }
    void setCaseSensitive(bool caseSensitive) { caseSensitive_ = caseSensitive; }

    const std::optional<QString>& prefix() const override { return prefix_; }
    void setPrefix(std::optional<QString> prefix) override { prefix_ = std::move(prefix); }
    const std::optional<QString>& suffix() const override { return suffix_; }
    void setSuffix(std::optional<QString> suffix) override { suffix_ = std::move(suffix); }
    bool preserveExtensions() const override { return preserveExtensions_; }
    void setPreserveExtensions(bool preserve) override { preserveExtensions_ = preserve; }
    std::optional<int> maxLength() const override { return maxLength_; }
    void setMaxLength(std::optional<int> maxLength) override { maxLength_ = maxLength; }
    std::optional<CaseFormat> caseFormat() const override { return caseFormat_; }
    void setCaseFormat(std::optional<CaseFormat> format) override { caseFormat_ = format; }

    bool validate() const override;
    RenameResult apply(const QString& fileName) const override;

private:
    QString modifiedBase(const QString& base, std::error_code& error) const;
    std::optional<CompiledExpression> replaceExpression(const NameModification::Replace& replace,
                                                        std::error_code& error) const;

    NameModification name_;
    std::optional<QString> prefix_;
    std::optional<QString> suffix_;
    bool applyToFiles_ = true;
    bool applyToDirectories_ = true;
    bool preserveExtensions_ = true;
    bool caseSensitive_ = true;
    std::optional<int> maxLength_;
    std::optional<CaseFormat> caseFormat_;

    // A `replace` rule compiles its expression on first use and keeps it for the next names, with
    // the search text and location it was made from.
    mutable std::mutex expressionMutex_;
    mutable std::optional<CompiledExpression> expression_;
    mutable QString expressionSearch_;
    mutable MatchLocation expressionLocation_ = MatchLocation::everywhere;
};

}  // namespace tavrin::rename
