#include "search/ArabicLemmaLinks.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vesk {

namespace {

using Link = std::pair<std::wstring_view, std::wstring_view>;

// Plural or dual stem, singular stem; sorted by the first. Made by
// tools/search-eval/plural_links.py from the stems of the sample Quran
// (broken plural patterns فعول أفعال مفاعل فعلاء أفعلاء فعالى, the plural ات
// and the dual of a teh marbuta) and reviewed one by one: patterns that are
// singulars too (كتاب, عذاب, حساب, قيام) and plurals of another word (نساء,
// أنصار) are left out. Then the words written with an open ta (رَحۡمَتَ) and
// the links the patterns miss (موازين, ثياب, شياطين, مساكين), with the
// stems of مساكن and الموازين, whose ن is cut as an ending.
constexpr Link kLinks[] = {
    {L"ابصار", L"بصر"}, {L"ابناء", L"ابن"}, {L"ابنت", L"ابن"}, {L"ابکار", L"بکر"}, {L"اجور", L"اجر"},
    {L"احزاب", L"حزب"}, {L"احلام", L"حلم"}, {L"اخبار", L"خبر"}, {L"ازواج", L"زوج"}, {L"اسباب", L"سبب"},
    {L"اسفار", L"سفر"}, {L"اسواق", L"سوق"}, {L"اشیاء", L"شیء"}, {L"اضعاف", L"ضعف"}, {L"اطراف", L"طرف"},
    {L"اعقاب", L"عقب"}, {L"اعمال", L"عمل"}, {L"اعناب", L"عنب"}, {L"اعناق", L"عنق"}, {L"اغنیاء", L"غنی"},
    {L"افواج", L"فوج"}, {L"اقدام", L"قدم"}, {L"اقلام", L"قلم"}, {L"الواح", L"لوح"}, {L"الوان", L"لون"},
    {L"امثال", L"مثل"}, {L"امور", L"امر"}, {L"انبیاء", L"نبی"}, {L"انهار", L"نهر"}, {L"اوزار", L"وزر"},
    {L"اولاد", L"ولد"}, {L"اولیاء", L"ولی"}, {L"ایات", L"ایه"}, {L"بحار", L"بحر"}, {L"بطون", L"بطن"},
    {L"بقیت", L"بقی"}, {L"بلاد", L"بلد"}, {L"ثیاب", L"ثوب"}, {L"جبال", L"جبل"}, {L"جلود", L"جلد"},
    {L"جنات", L"جنه"}, {L"جنت", L"جنه"}, {L"جنتان", L"جنه"}, {L"جنود", L"جند"}, {L"حبال", L"حبل"},
    {L"حنفاء", L"حنیف"}, {L"خصمان", L"خصم"}, {L"خلفاء", L"خلیف"}, {L"ذنوب", L"ذنب"}, {L"رجال", L"رجل"},
    {L"رجلان", L"رجل"}, {L"رحمت", L"رحم"}, {L"رسل", L"رسول"}, {L"رقاب", L"رقب"}, {L"ریاح", L"ریح"},
    {L"سفهاء", L"سفیه"}, {L"سماو", L"سماء"}, {L"سنت", L"سنه"}, {L"شجرت", L"شجر"}, {L"شفعاء", L"شفیع"},
    {L"شهداء", L"شهید"}, {L"شیاط", L"شیطان"}, {L"صدور", L"صدر"}, {L"ضعفاء", L"ضعیف"},
    {L"عروش", L"عرش"}, {L"عظام", L"عظم"}, {L"عینان", L"عین"}, {L"عیون", L"عین"}, {L"فروج", L"فرج"},
    {L"فطرت", L"فطر"}, {L"فقراء", L"فقیر"}, {L"قبور", L"قبر"}, {L"قرت", L"قره"}, {L"قرون", L"قرن"},
    {L"قصور", L"قصر"}, {L"قلوب", L"قلب"}, {L"لعنت", L"لعن"}, {L"مرتان", L"مره"}, {L"مسا", L"مسکن"}, {L"مساجد", L"مسجد"}, {L"مساک", L"مسک"},
    {L"مساکن", L"مسکن"}, {L"مشارق", L"مشرق"}, {L"معصیت", L"معصی"}, {L"مغارب", L"مغرب"}, {L"مقاعد", L"مقعد"},
    {L"منازل", L"منزل"}, {L"مواز", L"میزان"}, {L"موازین", L"میزان"}, {L"نجوم", L"نجم"}, {L"نفوس", L"نفس"}, {L"کلمت", L"کلم"},
    {L"کنوز", L"کنز"}, {L"یتام", L"یتیم"},
};

static_assert(std::ranges::is_sorted(kLinks, {}, &Link::first));

} // namespace

std::wstring_view LemmaOf(std::wstring_view stem)
{
    const auto found = std::ranges::lower_bound(kLinks, stem, {}, &Link::first);
    return found != std::end(kLinks) && found->first == stem ? found->second : stem;
}

} // namespace vesk
