/*
 * Turns an ApplyFailure into text in two forms: logDescription() builds one line from fixed step
 * names and the fields' case names, and message() builds sentences for the user through the
 * Localizable lookups. Both read the failed step, its fields, the error and the two rollback
 * lists, and change nothing. The step switches have no default case, so a compiler can warn when
 * an added ApplyStep is not handled.
 */
#include "info_window/ApplyFailure.h"

#include <QStringList>

#include "platform/HeldItem.h"
#include "platform/Localizable.h"

namespace tavrin::info {

namespace {

QString errorText(const std::error_code& error) { return QString::fromStdString(error.message()); }

// A text that ends a sentence, with its full stop (messages of some error categories carry one).
QString sentence(QString text) {
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    return text;
}

// No fields give an empty string, whereas stepList writes "none"; message() therefore tests for an
// empty list first.
QString fieldList(const std::vector<EditableField>& fields) {
    QStringList names;
    for (EditableField field : fields) names << caseName(field);
    return names.join(QLatin1Char(','));
}

QString stepList(const std::vector<ApplyStep>& steps) {
    QStringList names;
    for (ApplyStep step : steps) names << stepName(step);
    return names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1Char(','));
}

// The step as the user reads it: what could not be changed.
QString localizedStep(ApplyStep step) {
    // Each sentence carries its own full stop, because message() appends it without going through
    // sentence().
    switch (step) {
    case ApplyStep::reading: return Localizable::text("The item could not be read.");
    case ApplyStep::nameCheck: return Localizable::text("The new name was refused.");
    case ApplyStep::basicAttributes: return Localizable::text("The dates and flags could not be changed.");
    case ApplyStep::finderAttributes: return Localizable::text("The Finder attributes could not be changed.");
    case ApplyStep::rename: return Localizable::text("The item could not be renamed.");
    }
    return {};
}

// Only the two attribute writes have a translated name, since a failed apply puts back nothing
// else; the other steps fall back to the log name.
QString localizedStepName(ApplyStep step) {
    switch (step) {
    case ApplyStep::basicAttributes: return Localizable::text("dates and flags");
    case ApplyStep::finderAttributes: return Localizable::text("Finder attributes");
    case ApplyStep::reading:
    case ApplyStep::nameCheck:
    case ApplyStep::rename: break;
    }
    return stepName(step);
}

}  // namespace

QString stepName(ApplyStep step) {
    switch (step) {
    case ApplyStep::reading: return QStringLiteral("reading");
    case ApplyStep::nameCheck: return QStringLiteral("name check");
    case ApplyStep::basicAttributes: return QStringLiteral("basic attributes");
    case ApplyStep::finderAttributes: return QStringLiteral("finder attributes");
    case ApplyStep::rename: return QStringLiteral("rename");
    }
    return {};
}

QString ApplyFailure::logDescription() const {
    QStringList failed;
    // Inside this loop step and error are the rollback's own and hide the members of the same
    // names; the return below uses the members again.
    for (const auto& [step, error] : rollbackFailures)
        failed << stepName(step) + QLatin1Char('(') + errorText(error) + QLatin1Char(')');
    return QStringLiteral("item=") + item.description() + QStringLiteral(" step=") + stepName(step) +
           QStringLiteral(" fields=") + fieldList(fields) + QStringLiteral(" error=") + errorText(error) +
           QStringLiteral(" rolledBack=") + stepList(rolledBack) + QStringLiteral(" rollbackFailed=") +
           (failed.isEmpty() ? QStringLiteral("none") : failed.join(QLatin1Char(',')));
}

QString ApplyFailure::message() const {
    // Nothing was written: the path leads to another item than the one shown.
    if (error == HeldItem::movedOrReplaced()) return HeldItem::refusal(item.name());
    // Each arg() fills its own piece before the pieces are joined, so an item name that contains
    // "%1" is not taken for a placeholder by a later arg(). A failed rename starts: The changes to
    // “a.txt” were not applied. The item could not be renamed. Fields: name.
    QString text = Localizable::text("The changes to “%1” were not applied.").arg(item.name()) + QLatin1Char(' ') +
                   localizedStep(step) + QLatin1Char(' ');
    if (!fields.empty()) text += Localizable::text("Fields: %1.").arg(fieldList(fields)) + QLatin1Char(' ');
    text += sentence(errorText(error));
    if (!rolledBack.empty()) {
        QStringList names;
        for (ApplyStep step : rolledBack) names << localizedStepName(step);
        text +=
            QLatin1Char(' ') + Localizable::text("Put back as they were: %1.").arg(names.join(QStringLiteral(", ")));
    }
    // One sentence for each write that could not be put back, with that write's own error rather
    // than the one that ended the apply.
    for (const auto& [step, error] : rollbackFailures) {
        text +=
            QLatin1Char(' ') +
            sentence(
                Localizable::text("The %1 could not be put back: %2").arg(localizedStepName(step), errorText(error)));
    }
    return text;
}

}  // namespace tavrin::info
