#include "search/ArabicPrefixWords.h"

#include <algorithm>
#include <iterator>

namespace vesk {

namespace {

using Word = std::wstring_view;

// Stems the Quran writes after the article, sorted.
constexpr Word kWithArticle[] = {
    L"باب", L"باد", L"باری", L"باس", L"باساء", L"باطل", L"باطن", L"باق", L"باقی", L"بایس", L"بحار", L"بحر",
    L"بحران", L"بخل", L"بدن", L"بدو", L"برق", L"بروج", L"بری", L"بسط", L"بسنا", L"بشر", L"بشری", L"بشیر", L"بصر",
    L"بصیر", L"بطش", L"بطون", L"بعث", L"بعید", L"بغاء", L"بغال", L"بغضاء", L"بغی", L"بقر", L"بقع", L"بلا", L"بلاد",
    L"بلاغ", L"بلد", L"بنات", L"بنون", L"بنین", L"بوار", L"بکم", L"بیان", L"بیت", L"بیع", L"بین", L"بینات", L"بیوت",
    L"لات", L"لاعب", L"لاعن", L"لطیف", L"لعن", L"لغو", L"لمم", L"لهب", L"لهو", L"لوام", L"لولو", L"کاذب", L"کاظم",
    L"کافر", L"کبر", L"کبری", L"کبریاء", L"کبیر", L"کتاب", L"کتب", L"کذاب", L"کذب", L"کرب", L"کره", L"کریم", L"کعب",
    L"کفار", L"کفر", L"کفل", L"کفور", L"کلال", L"کلب", L"کلم", L"کنس", L"کنوز", L"کهف", L"کوافر", L"کواکب", L"کوثر",
    L"کیل",
};

// Words the Quran has no article on that the rule cut wrongly, sorted (see
// tools/search-eval/stem_changes.py): nouns (لسان, لیل, which the Quran
// writes with one lam after the article, and لیال "nights"), names (لوط,
// لقمان), particles (بعد, لعل, لدی, لدن) and verbs (بارک, برز, بعثر).
constexpr Word kReviewed[] = {
    L"بادی", L"بارد", L"بارک", L"باعد", L"بدع", L"بدل", L"برا", L"براء", L"برز", L"برزخ", L"برهان",
    L"برکات", L"بریء", L"بشرا", L"بشرو", L"بصایر", L"بطر", L"بعثر", L"بعد", L"بعدت", L"بعل", L"بعیر", L"بقی",
    L"بقیت", L"بلاء", L"بهیم", L"بهیمه", L"بور", L"بکر", L"بیات", L"بینت", L"لباس", L"لبد", L"لبن", L"لحم",
    L"لدن", L"لدنی", L"لدی", L"لسان", L"لعل", L"لعنا", L"لعنت", L"لقاء", L"لقمان", L"لقی", L"لواح", L"لواذ",
    L"لوح", L"لوط", L"لوما", L"لون", L"لیال", L"لید", L"لیل", L"لیله", L"لین",
};

// Stems written after ک "like" in the Quran, sorted.
constexpr Word kAfterKaf[] = {
    L"احد", L"امثال", L"باسط", L"جهر", L"حب", L"خشی", L"خلق", L"خیف", L"داب", L"دعاء", L"ذکر", L"رماد", L"زرع",
    L"سراب", L"شجر", L"صاحب", L"صیب", L"ظلمات", L"عذاب", L"عرض", L"عصف", L"غلی", L"ماء", L"مثل", L"مشکا", L"نفس",
    L"هشیم",
};

static_assert(std::ranges::is_sorted(kWithArticle) && std::ranges::is_sorted(kReviewed)
              && std::ranges::is_sorted(kAfterKaf));

template <size_t N>
bool InSorted(const Word (&list)[N], Word word)
{
    return std::binary_search(std::begin(list), std::end(list), word);
}

} // namespace

bool IsRadicalInitialStem(std::wstring_view stem)
{
    return InSorted(kWithArticle, stem) || InSorted(kReviewed, stem);
}

bool TakesKafPreposition(std::wstring_view stem)
{
    return InSorted(kAfterKaf, stem);
}

} // namespace vesk
