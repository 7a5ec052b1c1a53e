/*
 * Splits a style value into number and unit, and steps the number for a measure's arrows.
 * IsBareNumber() and StepNumber() both build on SplitNumber().
 */
#include "styles/SplitNumber.h"

SplitValue SplitNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    SplitValue split;
    if (trimmed.isEmpty())
        return split;
    const QChar first = trimmed.front();
    if (!first.isDigit() && first != u'.' && first != u'-' && first != u'+')
        return split;
    split.numeric = true;
    // A sign counts only in front; a second point also ends the number, so "1.2.3" gives "1.2" and
    // ".3".
    qsizetype end = first == u'-' || first == u'+' ? 1 : 0;
    bool point = false;
    for (; end < trimmed.size(); ++end) {
        const QChar c = trimmed.at(end);
        if (c == u'.' && !point)
            point = true;
        else if (!(c >= u'0' && c <= u'9'))
            break;
    }
    split.number = trimmed.left(end);
    split.rest = trimmed.mid(end).trimmed();
    return split;
}

bool IsBareNumber(const QString& text)
{
    const SplitValue split = SplitNumber(text);
    return split.numeric && split.rest.isEmpty();
}

QString StepNumber(const QString& text, int step)
{
    // "12px" is not bare, so a step of 1 gives "1".
    const double value = IsBareNumber(text) ? SplitNumber(text).number.toDouble() : 0.0;
    return QString::asprintf("%.010g", value + step);
}
