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

QString replaceCharacters(const QString& base, const NameModification::ReplaceCharacters& modification) {
    QStringList characters = UnicodeText::characters(base);
    const qsizetype pairs = std::min(modification.characters.size(), modification.replacements.size());
    for (qsizetype pair = 0; pair < pairs; ++pair) {
        const QString from = UnicodeText::canonicalForm(modification.characters[pair]);
        for (QString& character : characters) {
            if (UnicodeText::canonicalForm(character) == from) character = modification.replacements[pair];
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
    // The anchor holds for the whole search text: bare, "^a|b" would anchor only "a", and a
    // trailing backslash would turn "$" into a plain dollar sign.
    QString pattern = replace.search;
    if (replace.location == MatchLocation::beginning) pattern = QStringLiteral("^(?:") + replace.search + u')';
    if (replace.location == MatchLocation::end) pattern = QStringLiteral("(?:") + replace.search + QStringLiteral(")$");
    const bool caseInsensitive = !caseSensitive_;

    std::lock_guard lock(expressionMutex_);
    if (expression_ && expression_->pattern() == pattern && expression_->isCaseInsensitive() == caseInsensitive) {
        return expression_;
    }
    expression_ = CompiledExpression::compile(pattern, caseInsensitive, error);
    return expression_;
}

}  // namespace tavrin::rename
