#pragma once

#include <QCommandLineParser>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstddef>

// Exit codes of the command-line tool.
// ExitOutdated: the library's search index must be rebuilt ("vesk reindex").
enum CliExit { ExitOk = 0, ExitFailure = 1, ExitUsage = 2, ExitOutdated = 3 };

// Shared plumbing for the verbs of the command-line tool: option parsing with
// "--help" on every verb, readable or JSON output, and clear usage errors.
namespace cli {

// Prints a message to standard error and returns ExitUsage.
int UsageError(const QString& message);
// Prints a message to standard error and returns ExitFailure.
int Failure(const QString& message);

void PrintText(const QString& text);
void PrintJson(const QJsonValue& value);
// Prints UTF-8 text as it stands, ending it with a line break.
void PrintUtf8(const QByteArray& bytes);

// Parses args (the verb's name first) with the parser, after adding "--help"
// and "--json" to it. Returns -1 when the verb should go on, otherwise the exit
// code to return (help printed: 0; bad options: 2).
int ParseVerb(QCommandLineParser& parser, const QStringList& args, const QString& usage);

// Opens the library catalogue of the data paths. A missing catalogue is a
// usage error, unless `create` makes the data folder and a new catalogue.
// Returns -1 when the catalogue is open, else the exit code, after saying
// what is wrong (not a database, another program's database, locked).
// Then an import that stopped half-way is finished, unless `changeNothing`
// (which also leaves an empty file without a schema).
int OpenLibraryCatalogue(bool create = false, bool changeNothing = false);

// The message for a library whose search index was made by another version
// of the program, naming the command that rebuilds it.
QString OutdatedIndexMessage();

// "--wait SECONDS": how long a writer of the library waits for another one.
QCommandLineOption WaitOption();
// The option's value; false (after a usage error message) for a bad one.
bool ParseWait(const QCommandLineParser& parser, const QCommandLineOption& option, std::chrono::milliseconds& wait);

// Reads a whole decimal number; false for anything else.
bool ParseInt(const QString& text, int& value);

// Reads each value as a whole number into `numbers`. -1 when all are
// numbers, else the exit code of the usage error it reported.
int ReadNumbers(const QStringList& values, QList<int>& numbers);

// Whether the word asks for help ("--help", "-h" or "help").
bool IsHelpWord(const QString& word);

// The help lines of a verb group's verbs: each one's name, arguments and summary.
template <typename Entry, std::size_t N>
QString GroupVerbLines(const Entry (&entries)[N])
{
    QString text;
    for (const Entry& entry : entries)
        text += QStringLiteral("  %1 %2\n      %3\n").arg(QString::fromLatin1(entry.name), QString::fromLatin1(entry.arguments),
                                                         QString::fromLatin1(entry.summary));
    return text;
}

// Runs the sub-verb of a verb group ("vesk GROUP VERB ..."; args start with
// GROUP): the group's help, or `run` with the entry named by the first word
// and the arguments from that word on; a missing or unknown verb is a usage
// error.
template <typename Entry, std::size_t N, typename Run>
int RunGroupVerb(const QStringList& args, const QString& group, const Entry (&entries)[N], const QString& help, Run run)
{
    const QStringList rest = args.mid(1);
    if (rest.isEmpty())
        return UsageError(QStringLiteral("%1 needs a verb\n").arg(group) + help);
    if (IsHelpWord(rest.first())) {
        PrintText(help);
        return ExitOk;
    }
    for (const Entry& entry : entries) {
        if (rest.first() == QLatin1String(entry.name))
            return run(entry, rest);
    }
    return UsageError(QStringLiteral("unknown %1 verb '%2' (see vesk %1 --help)").arg(group, rest.first()));
}

} // namespace cli
