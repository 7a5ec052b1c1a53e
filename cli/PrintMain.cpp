// vesk-print: the "print" verb of vesk in a program of its own. It lays pages
// out with the HTML engine, whose libraries take long to load; kept apart,
// every other verb of vesk starts without them. vesk runs it as
//   vesk-print --data DIR print ARGS...
// with the library folder it has already chosen.
#include "base/DataPaths.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "render/engine/WebEngine.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // Without a display the pages are laid out on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CCWebEngine::RegisterSchemes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(VESK_VERSION));
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3 || args[0] != QStringLiteral("--data") || args[2] != QStringLiteral("print"))
        return cli::UsageError(QStringLiteral("vesk-print is run by vesk print (see vesk print --help)"));
    DataPaths::SetWorkingFolder(args[1]);
    return RunPrintCommand(args.mid(2));
}
