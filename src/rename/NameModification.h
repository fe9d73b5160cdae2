#pragma once

#include <QString>
#include <QStringList>

#include <variant>

#include "rename/CompiledExpression.h"
#include "rename/MatchLocation.h"
#include "rename/ReplacementMode.h"

namespace tavrin::rename {

// What a rename does to the base of a name. Character lists hold one user-perceived character
// per element.
class NameModification {
public:
    struct Replace {
        QString search;       // expression syntax, used as typed
        QString replacement;  // a template
        ReplacementMode mode;
        MatchLocation location;
    };
    struct Regex {
        CompiledExpression expression;
        QString replacementTemplate;
        ReplacementMode mode;
    };
    struct ReplaceCharacters {
        QStringList characters;
        QStringList replacements;  // the character at the same place replaces each one
        bool maintainCase;         // match in either case, each replacement taking the case of what it replaces
    };
    struct DeleteCharacters {
        QStringList characters;
    };
    struct None {};

    using Alternative = std::variant<Replace, Regex, ReplaceCharacters, DeleteCharacters, None>;

    NameModification() : value_(None{}) {}
    NameModification(Alternative value) : value_(std::move(value)) {}

    static NameModification replace(QString search, QString replacement, ReplacementMode mode, MatchLocation location) {
        return Alternative(Replace{std::move(search), std::move(replacement), mode, location});
    }
    static NameModification regex(CompiledExpression expression, QString replacementTemplate, ReplacementMode mode) {
        return Alternative(Regex{std::move(expression), std::move(replacementTemplate), mode});
    }
    static NameModification replaceCharacters(QStringList characters, QStringList replacements, bool maintainCase) {
        return Alternative(ReplaceCharacters{std::move(characters), std::move(replacements), maintainCase});
    }
    static NameModification deleteCharacters(QStringList characters) {
        return Alternative(DeleteCharacters{std::move(characters)});
    }
    static NameModification none() { return Alternative(None{}); }

    const Alternative& value() const { return value_; }

    template <typename T>
    const T* as() const { return std::get_if<T>(&value_); }

private:
    Alternative value_;
};

}  // namespace tavrin::rename
