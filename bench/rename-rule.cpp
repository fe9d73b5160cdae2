// Applies rename rules to a file of names, one per line.
//   bench_rename-rule kinds NAMES        one rule of each kind; prints the time per name for each
//   bench_rename-rule regex NAMES PATTERN TEMPLATE OUT
//                                        replaces every match of PATTERN and writes the new names
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "rename/BasicRenamingStrategy.h"

using namespace tavrin;
using namespace tavrin::rename;

namespace {

// A file that cannot be opened gives an empty list, just as an empty file does. Blank lines are
// dropped, so "a", a blank line and "b" give two names.
QStringList readNames(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Ends the program with status 2 when the pattern does not compile, so a caller that gets an
// answer has a usable rule.
std::shared_ptr<BasicRenamingStrategy> regexRule(const QString& pattern, const QString& replacementTemplate) {
    std::error_code error;
    std::optional<CompiledExpression> expression = CompiledExpression::compile(pattern, false, error);
    if (!expression) {
        std::fprintf(stderr, "invalid expression: %s\n", error.message().c_str());
        std::exit(2);
    }
    auto rule = std::make_shared<BasicRenamingStrategy>();
    rule->setName(NameModification::regex(std::move(*expression), replacementTemplate, ReplacementMode::all));
    // Every match in the line is to be replaced, so no extension is held back from the rule.
    rule->setPreserveExtensions(false);
    return rule;
}

// Stops with 1 at the first kind that fails for some name, since its time would not stand for the
// full work. The kinds before it have already been printed.
int timeEachKind(const QStringList& names) {
    // Each label goes with a function that fills in a fresh rule, so no setting carries over from
    // one kind to the next.
    const std::pair<const char*, std::function<void(BasicRenamingStrategy&)>> kinds[] = {
        {"replace", [](BasicRenamingStrategy& r) {
             r.setName(NameModification::replace("_", "-", ReplacementMode::all, MatchLocation::everywhere));
         }},
        {"regex", [](BasicRenamingStrategy& r) {
             // Compiled during setup, before the clock starts, so the time covers applying the
             // expression and not building it. The template swaps the two groups: "img_12" is to
             // become "12-img".
             std::error_code error;
             r.setName(NameModification::regex(*CompiledExpression::compile("([a-z]+)_([0-9]+)", false, error),
                                               "$2-$1", ReplacementMode::all));
         }},
        {"replaceCharacters", [](BasicRenamingStrategy& r) {
             r.setName(NameModification::replaceCharacters({"a", "e", "o"}, {"4", "3", "0"}, false));
         }},
        {"deleteCharacters", [](BasicRenamingStrategy& r) {
             r.setName(NameModification::deleteCharacters({"a", "e", "i", "o", "u"}));
         }},
        {"none", [](BasicRenamingStrategy& r) {
             // Sets no name modification, so this kind times the prefix, suffix, length limit and
             // title case on their own.
             r.setPrefix(QString("new-"));
             r.setSuffix(QString("-final"));
             r.setMaxLength(20);
             r.setCaseFormat(CaseFormat::title);
         }},
    };
    for (const auto& [label, setup] : kinds) {
        BasicRenamingStrategy rule;
        setup(rule);
        qsizetype renamed = 0;
        const auto start = std::chrono::steady_clock::now();
        // The successes are counted inside the timed loop; that costs one addition per name and
        // feeds the check below.
        for (const QString& name : names) renamed += rule.apply(name).succeeded() ? 1 : 0;
        const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
        if (renamed != names.size()) {
            std::fprintf(stderr, "%s: %lld of %lld names failed\n", label, (long long)(names.size() - renamed),
                         (long long)names.size());
            return 1;
        }
        // elapsed counts in microseconds: 50,000 of them over 100,000 names print as 0.500.
        std::printf("rename-rule/%s: %.3f us per name (%lld names)\n", label, elapsed.count() / double(names.size()),
                    (long long)names.size());
    }
    return 0;
}

// Writes one line per name in the order read, so the output can be compared with the names line by
// line.
int replaceAll(const QStringList& names, const char* pattern, const char* replacementTemplate, const char* out) {
    const auto rule = regexRule(QString::fromUtf8(pattern), QString::fromUtf8(replacementTemplate));
    QFile file(QString::fromLocal8Bit(out));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    QByteArray output;
    for (const QString& name : names) {
        const RenameResult result = rule->apply(name);
        // A name the rule fails on is written unchanged; leaving it out would shift every line
        // after it.
        output += (result.succeeded() ? result.name() : name).toUtf8() + '\n';
    }
    // write answers the number of bytes taken, or -1, so anything short of the whole output gives
    // status 1.
    return file.write(output) == output.size() ? 0 : 1;
}

}  // namespace

// The mode word and the argument count must both fit; any other call prints the usage and ends
// with 2.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "kinds") return timeEachKind(readNames(argv[2]));
    if (argc == 6 && std::string(argv[1]) == "regex") return replaceAll(readNames(argv[2]), argv[3], argv[4], argv[5]);
    std::fprintf(stderr, "usage: %s kinds NAMES | regex NAMES PATTERN TEMPLATE OUT\n", argv[0]);
    return 2;
}
