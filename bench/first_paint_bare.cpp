// The contender of bench/first_paint.sh: the least a Qt WebEngine program
// does to show one Arabic page. A maximised window with one web view loads
// PAGE.html (the first page of a book, which the script writes); the page
// names itself "painted" when its second animation frame starts, that is
// once its first frame is on screen, and the program prints how long after
// its start that was ("first page: <ms> ms"), the same figure the desktop
// program prints, then quits. It draws as the desktop program does on this
// machine (software drawing where there is no graphics device).
// Usage: bench_first_paint_bare PAGE.html
#include "app/core/SoftwareRendering.h"
#include "base/ProcessAge.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QUrl>
#include <QWebEngineView>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_first_paint_bare PAGE.html\n");
        return 2;
    }
    SoftwareRendering::ChooseForMachine();
    QApplication app(argc, argv);
    QWebEngineView view;
    QObject::connect(view.page(), &QWebEnginePage::titleChanged, [](const QString& title) {
        if (title != QStringLiteral("painted"))
            return;
        std::printf("first page: %lld ms\n", static_cast<long long>(ProcessAgeMs()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    QObject::connect(view.page(), &QWebEnginePage::loadFinished, [](bool ok) {
        if (!ok) {
            std::fprintf(stderr, "the page could not be loaded\n");
            QCoreApplication::exit(1);
        }
    });
    view.load(QUrl::fromLocalFile(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath()));
    // As large as the desktop program's window, also where no window manager maximises it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        view.setGeometry(screen->availableGeometry());
    view.showMaximized();
    return app.exec();
}
