#include "render/engine/ShellFirstScreens.h"

#include <QHash>

namespace {

struct Registry {
    QHash<int, CCShellFirstScreens::Provider> providers;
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
    const int view = ++registry.next;
    registry.providers.insert(view, std::move(provider));
    return view;
}

void CCShellFirstScreens::Unregister(int view)
{
    Providers().providers.remove(view);
}

QByteArray CCShellFirstScreens::FirstScreen(int view)
{
    const auto it = Providers().providers.constFind(view);
    return it == Providers().providers.constEnd() || !*it ? QByteArray() : (*it)();
}

QByteArray CCShellFirstScreens::WithFirstScreen(const QByteArray& shell, const QByteArray& json)
{
    const qsizetype at = shell.indexOf(kMarker);
    if (at < 0 || json.isEmpty())
        return shell;
    // A data block is not run. "<" is written as an escape, so no text of
    // the items can end the block or open markup in the page.
    QByteArray block = json;
    block.replace('<', "\\u003c");
    return shell.left(at) + "<script type=\"application/json\" id=\"firstScreen\">" + block + "</script>"
        + shell.mid(at + kMarker.size());
}
