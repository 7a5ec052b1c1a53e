#include "app/window/CVeskLib3App.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vesk"));
    QApplication::setApplicationName(QStringLiteral("vesk-library"));

    CVeskLib3App::Options options;
    options.arguments = QApplication::arguments();
    CVeskLib3App app(std::move(options));
    if (!app.InitInstance())
        return 1;
    if (!app.MainFrame())
        return 0;
    const int result = QApplication::exec();
    const int exitCode = app.ExitInstance();
    return result != 0 ? result : exitCode;
}
