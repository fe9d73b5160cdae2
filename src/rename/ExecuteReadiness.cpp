/*
 * Explains why a dialog state cannot be executed, testing in a fixed order: the mode's own inputs,
 * then the rule as a whole, then the items. The first test that fails supplies the text, so a
 * later one can rely on the earlier ones having passed. Nothing is stored; the rule is built
 * afresh from the state when it is needed.
 */
#include "rename/ExecuteReadiness.h"

#include "platform/Localizable.h"
#include "rename/BasicRenamingStrategy.h"
#include "utilities/UnicodeText.h"

namespace tavrin::rename {

namespace {

QString text(const char* key) { return Localizable::text(key); }

// What the mode still needs before the state is valid; none once it is.
std::optional<QString> missingForMode(const RenameDialogState& state) {
    // Past this line isValid() has failed, so each case below only has to find out which of its
    // conditions did.
    if (state.isValid()) return std::nullopt;
    const bool characters = state.mode.characters();
    switch (state.mode.kind()) {
    case ChangeMode::Kind::replace:
        if (characters) {
            if (state.pattern.isEmpty()) return text("Type the characters to replace.");
            // With "abc" to replace and "xy" given this tells 3 to replace, 2 given; a replacement
            // not yet set counts as 0.
            return text("Type one replacement character for each character to replace (%1 to replace, %2 given).")
                .arg(UnicodeText::characterCount(state.pattern))
                .arg(state.replacement ? UnicodeText::characterCount(*state.replacement) : 0);
        }
        if (state.pattern.isEmpty()) {
            return text("Type the text to find, or choose \u201CKeep names\u201D to change names by the prefix, "
                        "suffix, length or case alone.");
        }
        return text("Type the replacement text (to remove the text found, choose \u201CDelete text\u201D).");
    case ChangeMode::Kind::deletion:
        return characters ? text("Type the characters to delete.") : text("Type the text to delete.");
    case ChangeMode::Kind::regex: {
        std::error_code error;
        if (!CompiledExpression::compile(state.pattern, false, error)) {
            return text("The regular expression is not valid: %1").arg(QString::fromStdString(error.message()));
        }
        // The expression compiled, so the template must be absent: isValid() accepts an empty one.
        return text("Type the replacement template.");
    }
    case ChangeMode::Kind::none: break;
    }
    return text("The settings do not describe a change.");
}

std::optional<QString> missingItems(const RenameDialogState& state) {
    if (state.applicableCount() > 0) return std::nullopt;
    if (state.items.empty()) return text("There are no items to rename.");
    if (!state.items.kindsKnown()) return text("Reading the items\u2026");
    // With both kinds included every item counts, so a count of 0 for a filled list means that at
    // most one kind is chosen.
    if (state.includeFiles) {
        return text("None of the items is a file: choose \u201CFolders\u201D or \u201CFiles and folders\u201D "
                    "under \u201CRename\u201D.");
    }
    return text("None of the items is a folder: choose \u201CFiles\u201D or \u201CFiles and folders\u201D "
                "under \u201CRename\u201D.");
}

}  // namespace

std::optional<QString> whatIsMissing(const RenameDialogState& state) {
    if (auto missing = missingForMode(state)) return missing;
    if (!state.strategy()) {
        if (state.trimLength && state.maxNameLength.value_or(0) < BasicRenamingStrategy::minimumMaxLength) {
            return text("Names cannot be shortened to fewer than %1 characters.")
                .arg(BasicRenamingStrategy::minimumMaxLength);
        }
        return text("The settings do not describe a change.");
    }
    return missingItems(state);
}

// whatIsMissing() says nothing about a check under way, so `executing` is tested apart, and first,
// which spares building the rule.
bool canExecute(const RenameDialogState& state) { return !state.executing && !whatIsMissing(state); }

}  // namespace tavrin::rename
