#include "render/engine/ResSchemeHandler.h"

#include "render/engine/ShellFirstScreens.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>

QString CCResSchemeHandler::ResourcePath(const QString& urlPath)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression fileName(QStringLiteral("^[A-Za-z0-9_-]+\\.[A-Za-z0-9]+$"));
    QString name = urlPath;
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    if (number.match(name).hasMatch())
        return QStringLiteral(":/vesk/pages/") + name + QStringLiteral(".html");
    if (fileName.match(name).hasMatch())
        return QStringLiteral(":/vesk/pages/") + name;
    return {};
}

QString CCResSchemeHandler::MimeType(const QString& resourcePath)
{
    if (resourcePath.endsWith(QStringLiteral(".html")))
        return QStringLiteral("text/html;charset=utf-8");
    if (resourcePath.endsWith(QStringLiteral(".js")))
        return QStringLiteral("application/javascript;charset=utf-8");
    if (resourcePath.endsWith(QStringLiteral(".css")))
        return QStringLiteral("text/css;charset=utf-8");
    if (resourcePath.endsWith(QStringLiteral(".png")))
        return QStringLiteral("image/png");
    return QStringLiteral("application/octet-stream");
}

void CCResSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    if (job->requestMethod() != QByteArrayLiteral("GET")) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString path = ResourcePath(job->requestUrl().path());
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    const QByteArray data = file.readAll();
    // The shell page of a paged view comes with that view's first screen.
    const QString view = QUrlQuery(job->requestUrl()).queryItemValue(QStringLiteral("view"));
    if (!view.isEmpty() && path == ResourcePath(QStringLiteral("/178"))) {
        CCShellFirstScreens::ServeShell(view.toInt(), job, data);
        return;
    }
    auto* buffer = new QBuffer(job);
    buffer->setData(data);
    job->reply(MimeType(path).toUtf8(), buffer);
}
