#pragma once

#include <QString>
#include <QUrl>

// Help contexts and where they lead on a help page. A ribbon or status-bar
// element's context is kCommandBase + its command id, the bars' own is
// kBarContext, and kContents stands for the page as a whole. A help page
// marks the place of a context with an element whose id is Anchor(context).
namespace HelpTopic {

constexpr int kContents = 0;
constexpr int kCommandBase = 0x10000;
constexpr int kBarContext = 59398;

inline int OfCommand(int commandId) { return kCommandBase + commandId; }

// "hid-0x" followed by the context in lower-case hexadecimal ("hid-0x1053b").
QString Anchor(int context);

// Whether an HTML text has an element with the id (or anchor name) `anchor`.
bool HasAnchor(const QString& html, const QString& anchor);

// The help page of `file` at the context's anchor when the page has it,
// else at its top.
QUrl Address(const QString& file, int context);

} // namespace HelpTopic
