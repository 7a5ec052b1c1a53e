/*
 * Keeps the paged views in a registry by number and decides when each shell request is answered
 * and with what. Normally the answer goes out at once, with the JSON the view's provider gives at
 * that moment. After Wait the request is held in the view's entry until Answer or Unregister
 * releases it, so Wait has to come before the request.
 */
#include "render/engine/ShellFirstScreens.h"

#include <QBuffer>
#include <QHash>
#include <QPointer>
#include <QWebEngineUrlRequestJob>

#include <utility>

namespace {

struct Entry {
    CCShellFirstScreens::Provider provider;
    bool waiting = false;
    // A request held until the view answers it, and the page it is for.
    QPointer<QWebEngineUrlRequestJob> job;
    QByteArray shell;
};

struct Registry {
    QHash<int, Entry> providers;
    int next = 0;
};

Registry& Providers()
{
    static Registry registry;
    return registry;
}

// Where the shell page takes its first screen.
constexpr QByteArrayView kMarker = "<!--first-screen-->";

} // namespace

int CCShellFirstScreens::Register(Provider provider)
{
    Registry& registry = Providers();
    // Counting up before use makes 1 the first number, and a number is not given again after
    // Unregister.
    const int view = ++registry.next;
    Entry entry;
    entry.provider = std::move(provider);
    registry.providers.insert(view, std::move(entry));
    return view;
}

void CCShellFirstScreens::Unregister(int view)
{
    // An unknown number yields a default entry without a job, so nothing is served.
    const Entry entry = Providers().providers.take(view);
    if (entry.job)
        Serve(entry.job, entry.shell);
}

void CCShellFirstScreens::Wait(int view)
{
    if (const auto it = Providers().providers.find(view); it != Providers().providers.end())
        it->waiting = true;
}

void CCShellFirstScreens::Answer(int view)
{
    const auto it = Providers().providers.find(view);
    if (it == Providers().providers.end() || !it->waiting)
        return;
    it->waiting = false;
    // The entry is emptied before the provider runs, so the job cannot be answered twice and the
    // iterator is no longer needed if the provider changes the registry. The pointer is null when
    // no request came or the job has been destroyed.
    const QPointer<QWebEngineUrlRequestJob> job = std::exchange(it->job, nullptr);
    const QByteArray shell = std::exchange(it->shell, QByteArray());
    if (job)
        Serve(job, WithFirstScreen(shell, FirstScreen(view)));
}

void CCShellFirstScreens::ServeShell(int view, QWebEngineUrlRequestJob* job, const QByteArray& shell)
{
    if (const auto it = Providers().providers.find(view); it != Providers().providers.end() && it->waiting) {
        it->job = job;
        it->shell = shell;
        return;
    }
    Serve(job, WithFirstScreen(shell, FirstScreen(view)));
}

void CCShellFirstScreens::Serve(QWebEngineUrlRequestJob* job, const QByteArray& page)
{
    auto* buffer = new QBuffer(job);
    buffer->setData(page);
    job->reply(QByteArrayLiteral("text/html;charset=utf-8"), buffer);
}

QByteArray CCShellFirstScreens::FirstScreen(int view)
{
    const auto it = Providers().providers.constFind(view);
    return it == Providers().providers.constEnd() || !it->provider ? QByteArray() : it->provider();
}

QByteArray CCShellFirstScreens::WithFirstScreen(const QByteArray& shell, const QByteArray& json)
{
    const qsizetype at = shell.indexOf(kMarker);
    // The shell then goes out unchanged; its marker, if there, is an HTML comment and shows
    // nothing.
    if (at < 0 || json.isEmpty())
        return shell;
    // A data block is not run. "<" is written as an escape, so no text of
    // the items can end the block or open markup in the page.
    QByteArray block = json;
    block.replace('<', "\\u003c");
    return shell.left(at) + "<script type=\"application/json\" id=\"firstScreen\">" + block + "</script>"
        + shell.mid(at + kMarker.size());
}
