#include "search/HitSnippet.h"

#include <algorithm>

namespace vesk {

QString BracketedSnippet(const MarkedStretch& stretch, qsizetype context)
{
    if (!stretch.Found())
        return QString();
    const QStringView text(stretch.text);
    const qsizetype length = 3 * context;
    // Before the first mark the bracketed text and the plain text agree.
    const qsizetype from = SnippetReach(stretch.marks.front().first, context) - length;
    QString snippet = from > 0 ? QStringLiteral("…") : QString();
    qsizetype taken = 0;
    const auto take = [&](QStringView part) {
        part = part.first(std::min(part.size(), length - taken));
        snippet += part;
        taken += part.size();
    };
    qsizetype at = from;
    for (const auto& [start, end] : stretch.marks) {
        if (taken == length)
            break;
        take(text.sliced(at, start - at));
        take(u"[");
        take(text.sliced(start, end - start));
        take(u"]");
        at = end;
    }
    take(text.sliced(at));
    // The bracketed text is longer than the plain by two per mark.
    if (from + length < text.size() + 2 * static_cast<qsizetype>(stretch.marks.size()))
        snippet += QStringLiteral("…");
    return snippet;
}

} // namespace vesk
