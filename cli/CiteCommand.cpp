// vesk cite: the reference a copy of a book's items carries, in an interface language.
#include "base/AppSettings.h"
#include "textutil/LanguageTable.h"
#include "base/UserSettings.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "render/send/CitationText.h"
#include "store/Catalogue.h"
#include "textutil/LanguageNames.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {

// Builds the reference for a run of items in one book and prints it as text or JSON. Arguments are
// parsed first, then the interface language is taken from --ui or the stored settings, then the
// catalogue is opened and the book and item range are checked against it. UseInterfaceLanguage
// settles which language is really used and makes its strings current, so it has to run before the
// citation is formatted.
const QString kUsage = QStringLiteral(
    "Usage: vesk [--data DIR] cite BOOK ITEM [--to ITEM] [--ui LANGID] [--json]\n\n"
    "The reference a copy of items ITEM to --to ITEM (from 0) of book BOOK carries:\n"
    "the book's title, the contents entry and verse of the first and the last item,\n"
    "and the page, in the interface language LANGID (default: the desktop program's\n"
    "\"ApplicationLanguage\", English when none is stored). A copy sets it apart in\n"
    "the language's direction.\n");

// Makes the string table of the interface language the current one, as the
// desktop program chooses it: the language itself, then its primary language
// with the default sub-language, then English. `module` keeps it loaded.
// False (with the message) when a module is there but cannot be used.
bool UseInterfaceLanguage(int& langId, std::unique_ptr<LanguageModule>& module, QString& problem)
{
    LanguageTable table;
    table.Build(QCoreApplication::applicationDirPath());
    LanguageEntry* entry = nullptr;
    // The low ten bits of a LANGID are the primary language, and 0x400 adds the default
    // sub-language. For 3079 (0x0C07) the candidates are 3079, then 0x007 | 0x400 = 1031, then
    // 1033. The first one in the table wins and is written back to langId, so the caller goes on
    // with the language found, not the one asked for.
    for (const int candidate : {langId, (langId & 0x3FF) | 0x400, 1033}) {
        entry = table.Find(candidate);
        if (entry) {
            langId = candidate;
            break;
        }
    }
    // A built-in language has no module to load, so the current string table stays as it is. The
    // same happens when not even 1033 is listed, and langId then keeps its old value.
    if (!entry || entry->IsBuiltIn())
        return true;
    LanguageModule::Status status = LanguageModule::Status::Accepted;
    module = LanguageModule::Load(table.ModuleFile(*entry), &status);
    if (!module) {
        problem = QStringLiteral("the language module %1 cannot be used").arg(table.ModuleFile(*entry));
        return false;
    }
    SetCurrentStringTable(module->Strings());
    return true;
}

} // namespace

int RunCiteCommand(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("The last item copied (default: ITEM)."), QStringLiteral("ITEM"));
    const QCommandLineOption ui(QStringLiteral("ui"), QStringLiteral("Interface language (LANGID)."), QStringLiteral("LANGID"));
    parser.addOptions({to, ui});
    parser.addPositionalArgument(QStringLiteral("BOOK"), QStringLiteral("The catalogue book."));
    parser.addPositionalArgument(QStringLiteral("ITEM"), QStringLiteral("The first item copied, from 0."));
    const int status = cli::ParseVerb(parser, args, kUsage);
    if (status >= 0)
        return status;
    if (parser.positionalArguments().size() != 2)
        return cli::UsageError(QStringLiteral("cite needs BOOK and ITEM (see vesk cite --help)"));
    QList<int> numbers;
    // Gives two numbers, or three when --to is set, in the order BOOK, ITEM, --to. Adding --to to
    // the list gets it the same number check and error message.
    const int read = cli::ReadNumbers(parser.positionalArguments() + (parser.isSet(to) ? QStringList{parser.value(to)} : QStringList{}),
                                      numbers);
    if (read >= 0)
        return read;
    int langId = 0;
    if (parser.isSet(ui)) {
        // LANGIDs are 16-bit values, and 0 is refused too.
        if (!cli::ParseInt(parser.value(ui), langId) || langId <= 0 || langId > 0xFFFF)
            return cli::UsageError(QStringLiteral("--ui must be a LANGID from 1 to 65535, not '%1'").arg(parser.value(ui)));
    } else {
        AppSettings settings;
        settings.Load(*OpenUserSettings(), 1033);
        langId = settings.applicationLanguage;
    }
    const int opened = cli::OpenLibraryCatalogue();
    if (opened >= 0)
        return opened;
    const int32_t bookId = numbers[0];
    const int32_t first = numbers[1];
    // Without --to there is no third number, so the range is the single item `first`.
    const int32_t last = numbers.value(2, first);
    if (!Catalogue::HasBook(bookId))
        return cli::UsageError(QStringLiteral("the library has no book %1").arg(bookId));
    const int32_t count = Catalogue::GetItemCount(bookId);
    // Both ends count from 0, so a book of 10 items takes 0 to 9. A range that runs backwards,
    // such as 5 with --to 3, is refused, and a book without items refuses every number.
    if (first < 0 || first >= count || last < first || last >= count)
        return cli::UsageError(QStringLiteral("items must lie in 0 to %1 with ITEM <= --to").arg(count - 1));
    QString problem;
    // Declared out here because the current string table comes from this module, which must stay
    // loaded until the citation has been formatted.
    std::unique_ptr<LanguageModule> module;
    if (!UseInterfaceLanguage(langId, module, problem))
        return cli::Failure(problem);

    const QString text = FormatCitation(ReadCitationParts(bookId, first, last, langId), langId);
    if (parser.isSet(QStringLiteral("json")))
        cli::PrintJson(QJsonObject{{"book", bookId},
                                   {"first", first},
                                   {"last", last},
                                   {"ui", langId},
                                   {"rightToLeft", IsRightToLeftLanguage(langId)},
                                   {"text", text}});
    else
        cli::PrintText(text);
    return ExitOk;
}
