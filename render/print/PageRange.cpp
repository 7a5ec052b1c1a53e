#include "render/print/PageRange.h"

#include "base/LanguageDigits.h"
#include "base/PrintfText.h"
#include "base/StringTable.h"
#include "store/ICBookDP.h"

namespace {

constexpr int kStringEnterNumber = 7074;
constexpr int kFromField = 1148;
constexpr int kToField = 1149;

// The number in `text` when it is one within low ... high.
bool ReadNumber(const QString& text, int low, int high, int& value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok && value >= low && value <= high;
}

PageRangeCheck Refuse(int field, int low, int high)
{
    PageRangeCheck check;
    check.field = field;
    check.message = FormatPrintf(LoadString(kStringEnterNumber), {LanguageDigits::Interface(low), LanguageDigits::Interface(high)});
    return check;
}

} // namespace

PageRangeCheck CheckPageRange(bool allPages, const QString& fromText, const QString& toText, int highestPage)
{
    PageRangeCheck check;
    if (allPages) {
        check.ok = true;
        check.choice.allPages = true;
        return check;
    }
    const int highest = highestPage < 1 ? 1 : highestPage;
    int from = 0;
    if (!ReadNumber(fromText, 1, highest, from))
        return Refuse(kFromField, 1, highest);
    int to = from;
    if (!toText.trimmed().isEmpty() && !ReadNumber(toText, from, highest, to))
        return Refuse(kToField, from, highest);
    check.ok = true;
    check.choice.from = from;
    check.choice.to = to;
    return check;
}

bool MapPageRange(ICBookDP& provider, int32_t pageCount, const PageRangeChoice& choice, int32_t& first, int32_t& last)
{
    first = 0;
    last = -1;
    if (pageCount <= 1 || choice.allPages)
        return true;
    if (choice.from <= 0)
        return false;
    first = provider.GetPagePosition(KindMain, choice.from - 1).index;
    if (first < 0)
        return false;
    if (choice.to <= 0 || choice.to >= pageCount)
        return true;
    last = provider.GetPagePosition(KindMain, choice.to).index;
    return last == -1 || last >= first;
}

int32_t PrintablePageCount(ICBookDP& provider)
{
    const int32_t count = provider.GetCount(KindMain);
    return count > 0 ? provider.GetPageOfPosition(KindMain, count - 1) + 1 : 0;
}

int PrintProgressPercent(int current, int first, int last)
{
    return first < last ? (current - first) * 100 / (last - first) : 0;
}
