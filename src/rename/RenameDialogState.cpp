/*
 * Keeps the dialog's settings up to date from its events and turns them into a renaming rule.
 * Events about the items or a running Execute are handled first and return early; what remains
 * goes to reactToSetting(), and a setting it recognises also clears the note. strategy() reads the
 * settings only after isValid() has accepted them, and gives a null pointer when no usable rule
 * results.
 */
#include "rename/RenameDialogState.h"

#include <unordered_set>

#include "rename/BasicRenamingStrategy.h"
#include "rename/RenameDialogEvents.h"
#include "utilities/UnicodeText.h"

namespace tavrin::rename {

namespace {

bool isPresentAndNotEmpty(const std::optional<QString>& text) { return text && !text->isEmpty(); }

}  // namespace

void RenameDialogState::react(const StoreEvent& event) {
    if (const auto* e = event.as<ItemKindsRead>()) {
        // Flags belong to items by index, so kinds read for another list, even an equal one, are
        // ignored rather than put on the wrong items.
        if (e->items.sameListAs(items)) items = e->items;
        return;
    }
    if (event.is<ExecutionStarted>()) {
        executing = true;
        note.reset();
        isNoteAWarning = false;
        return;
    }
    if (const auto* e = event.as<ExecutionEnded>()) {
        executing = false;
        // When the rule was handed on there is no refusal, and this leaves the note empty.
        note = e->refusal;
        isNoteAWarning = e->refusal.has_value();
        return;
    }
    if (const auto* e = event.as<RenamedItemsRemoved>()) {
        // The note is left as it is here, since losing items is not a change of the settings.
        items = items.without(std::unordered_set<Path>(e->items.begin(), e->items.end()));
        return;
    }
    if (!reactToSetting(event)) return;
    // A change of the settings makes a refusal of the last Execute out of date.
    note.reset();
    isNoteAWarning = false;
}

bool RenameDialogState::reactToSetting(const StoreEvent& event) {
    if (const auto* e = event.as<NameChangeModeUpdated>()) {
        mode = e->mode;
        // Deletion takes no replacement, so an earlier one is dropped; going back to replace then
        // stays invalid until a new one arrives. The pattern is kept.
        if (mode.kind() == ChangeMode::Kind::deletion) replacement.reset();
    } else if (const auto* e = event.as<PatternUpdated>()) {
        pattern = e->value;
    } else if (const auto* e = event.as<ReplacementValueUpdated>()) {
        replacement = e->value;
    } else if (const auto* e = event.as<ReplacementModeChanged>()) {
        replacementMode = e->mode;
    } else if (const auto* e = event.as<MatchLocationsChanged>()) {
        locations = e->locations;
    } else if (const auto* e = event.as<PrefixChanged>()) {
        // Switching the prefix off forgets its text, so the event that switches it on has to bring
        // the text again.
        prefix = e->enabled ? std::optional(e->prefix) : std::nullopt;
    } else if (const auto* e = event.as<SuffixChanged>()) {
        suffix = e->enabled ? std::optional(e->suffix) : std::nullopt;
    } else if (const auto* e = event.as<TrimNameToggled>()) {
        trimLength = e->enabled;
    } else if (const auto* e = event.as<MaxNameLengthUpdated>()) {
        // Clearing the length turns trimming off but keeps the last length for when it is back on.
        trimLength = e->maxLength.has_value();
        // With 20 set, clearing the field leaves 20 here while strategy() passes no length on;
        // TrimNameToggled(true) then trims to 20 again.
        if (e->maxLength) maxNameLength = e->maxLength;
    } else if (const auto* e = event.as<CaseFormatChanged>()) {
        caseFormat = e->format;
    } else if (const auto* e = event.as<CaseSensitivityToggled>()) {
        caseSensitive = e->enabled;
    } else if (const auto* e = event.as<ExtensionPreservationChanged>()) {
        preserveExtensions = e->preserveExtension;
    } else if (const auto* e = event.as<MaintainCaseToggled>()) {
        maintainCase = e->enabled;
    } else if (const auto* e = event.as<ApplicableItemsChanged>()) {
        includeFiles = e->includeFiles;
        includeFolders = e->includeFolders;
    } else {
        // Tells react() that no setting changed, so an unrelated event does not wipe a refusal the
        // user may still be reading.
        return false;
    }
    return true;
}

bool RenameDialogState::isValid() const {
    switch (mode.kind()) {
    case ChangeMode::Kind::replace:
        if (mode.characters()) {
            // Characters are paired by position, so the counts must agree: "abc" with "xyz" turns
            // a into x, b into y and c into z, while "abc" with "xy" is invalid. The counts come
            // from UnicodeText, as do the lists strategy() builds.
            return !pattern.isEmpty() && replacement &&
                   UnicodeText::characterCount(pattern) == UnicodeText::characterCount(*replacement);
        }
        return !pattern.isEmpty() && isPresentAndNotEmpty(replacement);
    case ChangeMode::Kind::deletion: return !pattern.isEmpty();
    case ChangeMode::Kind::regex: {
        std::error_code error;
        // Unlike the text form of replace, an empty template is valid here; only an absent one is
        // not.
        return replacement && CompiledExpression::compile(pattern, false, error).has_value();
    }
    case ChangeMode::Kind::none: return true;
    }
    return false;
}

RenamingStrategyPtr RenameDialogState::strategy() const {
    // The replace cases below dereference `replacement` without a test of their own; this check is
    // what guarantees that it is there.
    if (!isValid()) return nullptr;
    auto rule = std::make_shared<BasicRenamingStrategy>();
    rule->setApplyToFiles(includeFiles);
    rule->setApplyToDirectories(includeFolders);
    rule->setCaseSensitive(caseSensitive);

    switch (mode.kind()) {
    case ChangeMode::Kind::replace:
        if (mode.characters()) {
            rule->setName(NameModification::replaceCharacters(UnicodeText::characters(pattern),
                                                              UnicodeText::characters(*replacement), maintainCase));
        } else {
            rule->setName(NameModification::replace(pattern, *replacement, replacementMode, locations));
        }
        break;
    case ChangeMode::Kind::deletion:
        if (mode.characters()) {
            rule->setName(NameModification::deleteCharacters(UnicodeText::characters(pattern)));
        } else {
            // Deleting text is replacing it with nothing, so the replacement mode and match
            // location count here as they do for replace; deleting characters uses neither.
            rule->setName(NameModification::replace(pattern, QString(), replacementMode, locations));
        }
        break;
    case ChangeMode::Kind::regex: {
        std::error_code error;
        // isValid() keeps only whether the pattern compiles, so it is compiled again, now with the
        // user's case choice, which is negated because compile() asks for case insensitivity.
        std::optional<CompiledExpression> expression = CompiledExpression::compile(pattern, !caseSensitive, error);
        if (!expression) return nullptr;
        rule->setName(NameModification::regex(std::move(*expression), replacement.value_or(QString()), replacementMode));
        break;
    }
    case ChangeMode::Kind::none: rule->setName(NameModification::none()); break;
    }

    rule->setPrefix(prefix);
    rule->setSuffix(suffix);
    rule->setPreserveExtensions(preserveExtensions);
    // The remembered length must not reach the rule while trimming is off.
    rule->setMaxLength(trimLength ? maxNameLength : std::nullopt);
    rule->setCaseFormat(caseFormat);
    // Validation comes last because it judges the finished rule, with its prefix, suffix and
    // length; a refusal here can follow a state that isValid() accepted, and whatIsMissing() has
    // its own texts for that.
    if (!rule->validate()) return nullptr;
    return rule;
}

}  // namespace tavrin::rename
