#include "app/window/CVeskLib3App.h"
#include "store/CatalogueFile.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vesk"));
    QApplication::setApplicationName(QStringLiteral("vesk-library"));

    int result = 0;
    {
        CVeskLib3App::Options options;
        options.arguments = QApplication::arguments();
        options.openCatalogue = [] { return OpenCatalogue(); };
        CVeskLib3App app(std::move(options));
        if (!app.InitInstance())
            result = 1;
        else if (app.MainFrame()) {
            result = QApplication::exec();
            const int exitCode = app.ExitInstance();
            result = result != 0 ? result : exitCode;
        }
    }
    CloseCatalogue();
    return result;
}
