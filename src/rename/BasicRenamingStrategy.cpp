#include "rename/BasicRenamingStrategy.h"

#include <QSet>

#include "files/FileNameValidation.h"
#include "utilities/Overloaded.h"
#include "utilities/UnicodeText.h"

namespace tavrin::rename {

namespace {

// The extension is the text after the last dot, unless that dot starts the name (".profile").
std::optional<QString> extensionOf(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) return std::nullopt;
    return fileName.mid(dot + 1);
}

// `replacement` in the case of `replaced`: upper case for an upper-case letter, lower case for a
// lower-case one, as typed for anything without case.
QString inCaseOf(const QString& replaced, const QString& replacement) {
    const QString upper = replaced.toUpper();
    const QString lower = replaced.toLower();
    if (upper == lower) return replacement;
    if (replaced == upper) return replacement.toUpper();
    if (replaced == lower) return replacement.toLower();
    return replacement;
}

// Each pair acts on the result of the one before. Maintaining case, a character matches in either
// case and its replacement takes its case ("a" by "e" makes "Apple" "Epple").
QString replaceCharacters(const QString& base, const NameModification::ReplaceCharacters& modification) {
    QStringList characters = UnicodeText::characters(base);
    const auto key = [&modification](const QString& character) {
        const QString canonical = UnicodeText::canonicalForm(character);
        return modification.maintainCase ? canonical.toLower() : canonical;
    };
    const qsizetype pairs = std::min(modification.characters.size(), modification.replacements.size());
    for (qsizetype pair = 0; pair < pairs; ++pair) {
        const QString from = key(modification.characters[pair]);
        const QString& to = modification.replacements[pair];
        for (QString& character : characters) {
            if (key(character) != from) continue;
            character = modification.maintainCase ? inCaseOf(character, to) : to;
        }
    }
    return characters.join(QString());
}

QString deleteCharacters(const QString& base, const NameModification::DeleteCharacters& modification) {
    QSet<QString> removed;
    for (const QString& character : modification.characters) removed.insert(UnicodeText::canonicalForm(character));
    QString result;
    for (const QString& character : UnicodeText::characters(base)) {
        if (!removed.contains(UnicodeText::canonicalForm(character))) result.append(character);
    }
    return result;
}

// Whether the expression text ends inside a \Q quotation that no \E closes: everything after it,
// a closing parenthesis included, would be quoted too. ICU reads quotations before anything else,
// so one holds wherever it begins (even in a comment); outside one, an escape takes the character
// after it.
bool endsInsideQuotation(const QString& text) {
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (quoted) {
            if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'E') {
                quoted = false;
                ++i;
            }
        } else if (text[i] == u'\\' && i + 1 < text.size()) {
            quoted = text[i + 1] == u'Q';
            ++i;
        }
    }
    return quoted;
}

// The search text anchored at the beginning or the end of the base, for every alternative of it.
// The text must be an expression on its own, so unbalanced parentheses ("a)|(b") get the usual
// error instead of closing the group that carries the anchor. Such a text leaves the group's
// closing parenthesis alone unless it ends inside a construct that takes what follows: a \Q
// quotation is then closed with \E first; anything else ("(?x)a#", a dangling "\c") leaves the
// group unclosed, which is refused, so the anchor never silently falls away.
std::optional<CompiledExpression> anchoredExpression(const QString& search, MatchLocation location, bool caseInsensitive,
                                                     std::error_code& error) {
    if (location == MatchLocation::everywhere) return CompiledExpression::compile(search, caseInsensitive, error);
    if (!CompiledExpression::compile(search, caseInsensitive, error)) return std::nullopt;
    const auto wrapped = [&](const QString& text) {
        return location == MatchLocation::beginning ? QStringLiteral("^(?:") + text + u')'
                                                    : QStringLiteral("(?:") + text + QStringLiteral(")$");
    };
    std::optional<CompiledExpression> expression = CompiledExpression::compile(wrapped(search), caseInsensitive, error);
    if (!expression && endsInsideQuotation(search)) {
        std::error_code quotedError;
        expression = CompiledExpression::compile(wrapped(search + QStringLiteral("\\E")), caseInsensitive, quotedError);
        if (expression) error.clear();
    }
    return expression;
}

}  // namespace

bool BasicRenamingStrategy::validate() const {
    if (maxLength_ && *maxLength_ < minimumMaxLength) return false;
    if (const auto* replace = name_.as<NameModification::ReplaceCharacters>()) {
        return !replace->characters.isEmpty() && replace->characters.size() == replace->replacements.size();
    }
    if (const auto* remove = name_.as<NameModification::DeleteCharacters>()) return !remove->characters.isEmpty();
    return true;
}

RenameResult BasicRenamingStrategy::apply(const QString& fileName) const {
    const std::optional<QString> extension = extensionOf(fileName);
    const bool keepsExtension = extension && preserveExtensions_;
    const QString base = keepsExtension ? fileName.left(fileName.size() - extension->size() - 1) : fileName;

    std::error_code error;
    const QString modified = modifiedBase(base, error);
    if (error) return RenameResult::failure(error);
    QString newName = prefix_.value_or(QString()) + modified + suffix_.value_or(QString());

    if (keepsExtension) {
        if (maxLength_) {
            const int keep = *maxLength_ - UnicodeText::characterCount(*extension) - 1;
            if (keep > 0) newName = UnicodeText::firstCharacters(newName, keep);
        }
        newName += QLatin1Char('.') + *extension;
    } else if (maxLength_) {
        newName = UnicodeText::firstCharacters(newName, *maxLength_);
    }

    if (caseFormat_) newName = convertCase(newName, *caseFormat_);
    if (const std::error_code invalid = checkFileName(newName)) return RenameResult::failure(invalid);
    return RenameResult::success(newName);
}

QString BasicRenamingStrategy::modifiedBase(const QString& base, std::error_code& error) const {
    return std::visit(
        Overloaded{
            [&](const NameModification::Replace& replace) {
                const std::optional<CompiledExpression> expression = replaceExpression(replace, error);
                return expression ? expression->replace(base, replace.replacement, replace.mode, error) : QString();
            },
            [&](const NameModification::Regex& regex) {
                return regex.expression.replace(base, regex.replacementTemplate, regex.mode, error);
            },
            [&](const NameModification::ReplaceCharacters& replace) { return replaceCharacters(base, replace); },
            [&](const NameModification::DeleteCharacters& remove) { return deleteCharacters(base, remove); },
            [&](const NameModification::None&) { return base; },
        },
        name_.value());
}

std::optional<CompiledExpression> BasicRenamingStrategy::replaceExpression(const NameModification::Replace& replace,
                                                                           std::error_code& error) const {
    const bool caseInsensitive = !caseSensitive_;
    std::lock_guard lock(expressionMutex_);
    if (expression_ && expressionSearch_ == replace.search && expressionLocation_ == replace.location &&
        expression_->isCaseInsensitive() == caseInsensitive) {
        return expression_;
    }
    expression_ = anchoredExpression(replace.search, replace.location, caseInsensitive, error);
    expressionSearch_ = replace.search;
    expressionLocation_ = replace.location;
    return expression_;
}

}  // namespace tavrin::rename
