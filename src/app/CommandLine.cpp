/*
 * Sorts the program's arguments into one CommandLine value and leaves printing and exiting to the
 * caller. Each argument passes through the parser as Latin-1 text, and the items are turned back
 * into bytes at the end. The first case that applies decides the result: a parse error, then help,
 * then version; otherwise the request stays open and the items are collected.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace tavrin {

namespace {

// Every byte is one Latin-1 character and back: the parser needs text, the items must stay bytes.
QString asText(const std::string& argument) { return QString::fromLatin1(argument.data(), qsizetype(argument.size())); }

// A name holding the UTF-8 bytes C3 A9 became two characters, and toLatin1 gives those two bytes
// back; toUtf8 would make four of them.
std::string asBytes(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows and edits what Macs keep about files."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on command-line options."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    const QCommandLineOption service(QStringLiteral("service"),
                                     QStringLiteral("Started by the session bus: opens what the bus hands over."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(service);
    parser.addPositionalArgument(QStringLiteral("items"),
                                 QStringLiteral("Files or folders to open: paths or file:// URLs. "
                                                "Put \"--\" before an item that starts with \"-\"."),
                                 QStringLiteral("[items...]"));

    QStringList texts;
    for (const auto& argument : arguments) texts << asText(argument);
    if (texts.isEmpty()) texts << QString();  // the parser takes the first one for the program
    // parse only reports failure, where process would print the error and end the program itself.
    const bool parsed = parser.parse(texts);

    CommandLine result;
    if (!parsed) {
        result.request = Request::invalid;
        result.text = parser.errorText();
        return result;
    }
    if (parser.isSet(help)) {
        result.request = Request::help;
        // The parser names the program only once an application object exists; this may run before.
        const QString program =
            QFileInfo(QString::fromLocal8Bit(arguments.empty() ? "" : arguments.front())).fileName();
        // With an application object the placeholder is absent and the replacement changes
        // nothing.
        result.text = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                program.isEmpty() ? QCoreApplication::applicationName() : program);
        return result;
    }
    if (parser.isSet(version)) {
        result.request = Request::version;
        result.text = QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                      QLatin1Char('\n');
        return result;
    }
    result.startedByBus = parser.isSet(service);
    // The program name is not among these. For "-- -v" the parser yields the item "-v", and the
    // version option stays unset.
    for (const QString& item : parser.positionalArguments()) result.items.push_back(asBytes(item));
    return result;
}

}  // namespace tavrin
