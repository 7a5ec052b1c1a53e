// The contender of bench/print_book.sh: the same book HTML as vesk print
// lays out (items converted as for printing, in the print template with the
// book's style sheet, on the same page layout), loaded whole into a plain
// engine page and printed to PDF by the engine, with no filling item by
// item and no page headers.
// Usage: bench_print_bare BOOK.xml OUT.pdf
#include "render/view/PageDecoration.h"
#include "render/print/PrintItems.h"
#include "render/styles/StyleSheets.h"
#include "store/CCBookDP_XML.h"
#include "textutil/LanguageNames.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEnginePage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_print_bare BOOK.xml OUT.pdf\n");
        return 2;
    }
    auto book = std::make_shared<CCBookDP_XML>();
    if (!book->Open(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    CCPrintItems source(book, Xml2HtmlOptions());
    const bool rightToLeft = IsRightToLeftLanguage(book->GetBookProperties().LangId);
    // The print template's page, its style sheets written in.
    QFile layout(QStringLiteral(":/vesk/pages/177.html"));
    QFile fonts(QStringLiteral(":/vesk/pages/fonts.css"));
    if (!layout.open(QIODevice::ReadOnly) || !fonts.open(QIODevice::ReadOnly))
        return 1;
    QString html = QString::fromUtf8(layout.readAll());
    html.replace(QStringLiteral("<link rel=\"stylesheet\" href=\"fonts.css\">"),
                 QStringLiteral("<style>") + QString::fromUtf8(fonts.readAll()) + QStringLiteral("</style><style>")
                     + ComposeStyleSheet(CurrentStyleSlot(), book->GetBookStyle()) + QStringLiteral("</style>"));
    QString items;
    for (int item = 0; item < source.Count(); ++item)
        items += source.Html(item);
    html.replace(QStringLiteral("<div id=\"mainElement\"></div>"),
                 QStringLiteral("<div id=\"mainElement\" dir=\"%1\">").arg(rightToLeft ? "rtl" : "ltr") + items
                     + QStringLiteral("</div>"));

    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("book.html")));
    if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0)
        return 1;
    file.close();
    QWebEnginePage page;
    int status = 1;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool ok) {
        if (!ok) {
            app.exit(1);
            return;
        }
        page.printToPdf(QString::fromLocal8Bit(argv[2]), ContentLayout(DefaultPageLayout()));
    });
    QObject::connect(&page, &QWebEnginePage::pdfPrintingFinished, [&](const QString&, bool ok) {
        status = ok ? 0 : 1;
        app.exit(status);
    });
    page.load(QUrl::fromLocalFile(file.fileName()));
    app.exec();
    return status;
}
