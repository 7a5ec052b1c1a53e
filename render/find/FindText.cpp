#include "render/find/FindText.h"

#include "search/UthmaniFolding.h"

#include <algorithm>

namespace {

// The harakat, the zero-width non-joiner and the right-to-left mark.
bool IsPlainMark(char16_t c)
{
    return (c >= 0x064B && c <= 0x0655) || c == 0x200C || c == 0x200F;
}

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber();
}

} // namespace

bool IsIgnoredByFind(const QString& text, qsizetype i)
{
    const char16_t c = text.at(i).unicode();
    if (IsPlainMark(c))
        return true;
    const char16_t next = i + 1 < text.size() ? text.at(i + 1).unicode() : 0;
    return vesk::FoldUthmaniChar(c, next).mark;
}

QChar FoldForFind(QChar c)
{
    switch (c.unicode()) {
    case 0x0623:
    case 0x0625:
        return QChar(0x0627);
    case 0x0624:
        return QChar(0x0648);
    case 0x0626:
    case 0x0649:
    case 0x06CC:
        return QChar(0x064A);
    case 0x0629:
        return QChar(0x0647);
    case 0x06A9:
        return QChar(0x0643);
    default:
        return QChar(static_cast<char16_t>(vesk::FoldUthmaniChar(c.unicode(), 0).ch)).toLower();
    }
}

PreparedFindText PrepareFindText(const QString& text, int flags)
{
    PreparedFindText prepared;
    prepared.text.reserve(text.size());
    prepared.origin.reserve(text.size());
    const bool matchCase = flags & FindFlags::MatchCase;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsIgnoredByFind(text, i))
            continue;
        prepared.text.append(matchCase ? text.at(i) : FoldForFind(text.at(i)));
        prepared.origin.append(static_cast<int>(i));
    }
    if (!(flags & FindFlags::Forward))
        std::reverse(prepared.text.begin(), prepared.text.end());
    return prepared;
}

int FindInText(const QString& itemText, const QString& preparedSearch, int flags, int& matchLength)
{
    return FindInTextRange(itemText, 0, itemText.size(), preparedSearch, flags, matchLength);
}

int FindInTextRange(const QString& itemText, qsizetype begin, qsizetype end, const QString& preparedSearch,
    int flags, int& matchLength)
{
    matchLength = 0;
    if (preparedSearch.isEmpty())
        return -1;
    const PreparedFindText item = PrepareFindText(itemText, flags);
    const QString& hay = item.text;
    const qsizetype n = preparedSearch.size();
    for (qsizetype from = 0;; ) {
        const qsizetype at = hay.indexOf(preparedSearch, from);
        if (at < 0)
            return -1;
        from = at + 1;
        const bool wordStart = at == 0 || !IsWordChar(hay.at(at - 1));
        const bool wordEnd = at + n >= hay.size() || !IsWordChar(hay.at(at + n));
        if ((flags & FindFlags::WholeWord) && !(wordStart && wordEnd))
            continue;
        // First and last prepared character of the match, in reading order.
        const qsizetype first = (flags & FindFlags::Forward) ? at : hay.size() - at - n;
        const int start = item.origin.at(first);
        int stop = item.origin.at(first + n - 1) + 1;
        // The marks on the last letter belong to the match.
        while (stop < itemText.size() && stop < end && itemText.at(stop).isMark() && IsIgnoredByFind(itemText, stop))
            ++stop;
        if (start < begin || stop > end)
            continue;
        matchLength = stop - start;
        return start;
    }
}
