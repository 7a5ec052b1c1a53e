// vesk book parallel: the items of an aligned book that stand beside an item.
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "store/BookAlignment.h"
#include "store/Catalogue.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Finds the items of one book that match a given item of another, aligned book, and prints them as
// text or JSON. RunBookParallel reads three numbers, opens the catalogue, then checks that both
// books exist, that they align and that the item is in range, so each step can rely on the ones
// before it. ItemJson and ItemLine give the item asked about and its partners the same three
// fields in either form.
const QString kUsage = QStringLiteral(
    "Usage: vesk [--data DIR] book parallel BOOK OTHER ITEM [--json]\n\n"
    "The items of book OTHER (or of another volume of its work) that align with\n"
    "item ITEM (from 0) of book BOOK. Books align when their book files declare the\n"
    "same alignGuid; their items pair up by equal item ids, and the volumes of a\n"
    "work count as one book.\n");

QJsonObject ItemJson(const AlignedItem& item)
{
    return QJsonObject{{"book", item.bookId}, {"item", item.itemNo}, {"itemId", item.itemId}};
}

QString ItemLine(const AlignedItem& item)
{
    return QStringLiteral("book %1 item %2 (id %3)").arg(item.bookId).arg(item.itemNo).arg(item.itemId);
}

} // namespace

int RunBookParallel(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("BOOK"), QStringLiteral("The book the item belongs to."));
    parser.addPositionalArgument(QStringLiteral("OTHER"), QStringLiteral("The aligned book (any volume of its work)."));
    parser.addPositionalArgument(QStringLiteral("ITEM"), QStringLiteral("The item of BOOK, from 0."));
    // A result of 0 or more is an exit status to return at once, and a negative one means carry
    // on. ReadNumbers and OpenLibraryCatalogue below are handled the same way.
    const int status = cli::ParseVerb(parser, args, kUsage);
    if (status >= 0)
        return status;
    QList<int> numbers;
    if (parser.positionalArguments().size() != 3)
        return cli::UsageError(QStringLiteral("book parallel needs BOOK, OTHER and ITEM (see vesk book parallel --help)"));
    // The count was checked first because numbers[0] to numbers[2] are read below without a
    // further test.
    const int read = cli::ReadNumbers(parser.positionalArguments(), numbers);
    if (read >= 0)
        return read;
    const int opened = cli::OpenLibraryCatalogue();
    if (opened >= 0)
        return opened;
    const int32_t bookId = numbers[0];
    const int32_t otherId = numbers[1];
    for (int32_t book : {bookId, otherId}) {
        if (!Catalogue::HasBook(book))
            return cli::UsageError(QStringLiteral("the library has no book %1").arg(book));
    }
    if (!BookAlignment::Aligned(bookId, otherId)) {
        return cli::UsageError(QStringLiteral("books %1 and %2 do not align: their book files do not declare the same "
                                              "alignGuid, or they are volumes of one work")
                                   .arg(bookId)
                                   .arg(otherId));
    }
    const std::vector<AlignedItem> items = BookAlignment::BookItems(bookId);
    const int item = numbers[2];
    // The test for a negative number comes before the cast, which would turn it into a huge size.
    // With 12 items, 11 passes and 12 is refused.
    if (item < 0 || static_cast<size_t>(item) >= items.size())
        return cli::UsageError(QStringLiteral("book %1 has %2 items (0 to %3)").arg(bookId).arg(items.size()).arg(items.size() - 1));
    // A reference into items, which must stay unchanged until the output is built.
    const AlignedItem& shown = items[static_cast<size_t>(item)];
    const std::vector<AlignedItem> partners = BookAlignment::Partners(shown, BookAlignment::WorkItems(otherId));

    if (parser.isSet(QStringLiteral("json"))) {
        // Without partners this stays an empty array, so the key is still present and the status
        // is still ExitOk.
        QJsonArray aligned;
        for (const AlignedItem& partner : partners)
            aligned.append(ItemJson(partner));
        QJsonObject result = ItemJson(shown);
        result.insert(QStringLiteral("aligned"), aligned);
        cli::PrintJson(result);
        return ExitOk;
    }
    QString text = ItemLine(shown) + u'\n';
    if (partners.empty())
        text += QStringLiteral("  no aligned item in the work of book %1\n").arg(otherId);
    for (const AlignedItem& partner : partners)
        text += QStringLiteral("  ") + ItemLine(partner) + u'\n';
    text.chop(1);
    cli::PrintText(text);
    return ExitOk;
}
