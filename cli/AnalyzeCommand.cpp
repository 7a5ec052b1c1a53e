// vesk analyze: the tokens the full-text index makes of a text.
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "search/TextAnalysis.h"

#include <QJsonArray>
#include <QJsonObject>

int RunAnalyzeCommand(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("TEXT"), QStringLiteral("The text to analyse (words may be separate arguments)."));
    const int early = cli::ParseVerb(parser, args,
                                     QStringLiteral("Shows the tokens of the text analysis chain: text, start, end, "
                                                    "type and position increment."));
    if (early >= 0)
        return early;
    const QStringList words = parser.positionalArguments();
    if (words.isEmpty())
        return cli::UsageError(QStringLiteral("analyze needs a TEXT"));

    const QList<vesk::AnalyzedToken> tokens = vesk::AnalyzeText(words.join(u' '));
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonArray array;
        for (const vesk::AnalyzedToken& token : tokens) {
            array.append(QJsonObject{{QStringLiteral("text"), token.text},
                                     {QStringLiteral("start"), token.start},
                                     {QStringLiteral("end"), token.end},
                                     {QStringLiteral("type"), token.type},
                                     {QStringLiteral("positionIncrement"), token.positionIncrement}});
        }
        cli::PrintJson(array);
        return ExitOk;
    }
    QString text;
    for (const vesk::AnalyzedToken& token : tokens) {
        text += QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                    .arg(token.text)
                    .arg(token.start)
                    .arg(token.end)
                    .arg(token.type)
                    .arg(token.positionIncrement);
    }
    if (!text.isEmpty())
        cli::PrintText(text);
    return ExitOk;
}
