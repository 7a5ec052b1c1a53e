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
// stems of مساكن and الموازين, whose ن is cut as an ending. Also the duals
// in ان (بحران زوجان), the forms of أخ (أخاه أخيه أخوهم أخويكم إخوة إخوان), the
// plurals عباد عبيد نخيل ليال and the singular طائر of طير, and the stems
// of nouns in اء whose hamza sits on waw or yeh before a pronoun (آباؤهم
// آبائهم نسائهم شركائهم), reviewed from the pattern's candidates: مئة
// (مائة) is no ماء, nor مأوى (ماو before ی), and وراء and رأى share رای.
// Then the plurals of the patterns أفعل فعول فعال أفعال فُعُل (أنفس بيوت
// أيام أموال أصحاب سبل), reviewed: left out are those whose singular's
// letters are another word too (أرجل: رجل "man", آذان: إذن, أنعام: نعم,
// أرحام: رحمة, ذكور: ذكر, حمر "red").
// The ت of صلاة حياة تقاة before a pronoun stays, as a plural's ات of two
// letters would be cut wrongly (آيات بنات نبات).
constexpr Link kLinks[] = {
    {L"اباء", L"اب"}, {L"اباو", L"اب"}, {L"ابای", L"اب"}, {L"ابتغاو", L"ابتغاء"}, {L"ابصار", L"بصر"},
    {L"ابناء", L"ابن"}, {L"ابناو", L"ابن"}, {L"ابنای", L"ابن"}, {L"ابنت", L"ابن"}, {L"ابواب", L"باب"},
    {L"ابکار", L"بکر"}, {L"اثار", L"اثر"}, {L"اجور", L"اجر"}, {L"احزاب", L"حزب"}, {L"احلام", L"حلم"},
    {L"اخا", L"اخ"}, {L"اخان", L"اخ"}, {L"اخبار", L"خبر"}, {L"اخو", L"اخ"}, {L"اخوان", L"اخ"}, {L"اخوی", L"اخ"},
    {L"اخی", L"اخ"}, {L"ادعیای", L"ادعیاء"}, {L"ازواج", L"زوج"}, {L"اسباب", L"سبب"}, {L"اسفار", L"سفر"},
    {L"اسماء", L"اسم"}, {L"اسمای", L"اسم"}, {L"اسواق", L"سوق"}, {L"اشهر", L"شهر"}, {L"اشیاء", L"شیء"},
    {L"اصحاب", L"صاحب"}, {L"اضعاف", L"ضعف"}, {L"اطراف", L"طرف"}, {L"اعداء", L"عدو"}, {L"اعدای", L"عدو"},
    {L"اعقاب", L"عقب"}, {L"اعمال", L"عمل"}, {L"اعناب", L"عنب"}, {L"اعناق", L"عنق"}, {L"اعین", L"عین"},
    {L"اغنیاء", L"غنی"}, {L"افواج", L"فوج"}, {L"اقدام", L"قدم"}, {L"اقلام", L"قلم"}, {L"الواح", L"لوح"},
    {L"الوان", L"لون"}, {L"امثال", L"مثل"}, {L"اموال", L"مال"}, {L"امور", L"امر"}, {L"انباء", L"نبا"},
    {L"انبای", L"نبا"}, {L"انبیاء", L"نبی"}, {L"انفس", L"نفس"}, {L"انهار", L"نهر"}, {L"اهواء", L"هوی"},
    {L"اهوای", L"هوی"}, {L"اوزار", L"وزر"}, {L"اولاد", L"ولد"}, {L"اولیاء", L"ولی"}, {L"اولیاو", L"ولی"},
    {L"اولیای", L"ولی"}, {L"ایات", L"ایه"}, {L"ایام", L"یوم"}, {L"بحار", L"بحر"}, {L"بحران", L"بحر"},
    {L"بطون", L"بطن"}, {L"بقیت", L"بقی"}, {L"بلاد", L"بلد"}, {L"بیوت", L"بیت"}, {L"تقات", L"تقا"},
    {L"ثقال", L"ثقیل"}, {L"ثلثان", L"ثلث"}, {L"ثیاب", L"ثوب"}, {L"جبال", L"جبل"}, {L"جذوع", L"جذع"},
    {L"جزاو", L"جزاء"}, {L"جلود", L"جلد"}, {L"جمعان", L"جمع"}, {L"جنات", L"جنه"}, {L"جنت", L"جنه"},
    {L"جنتان", L"جنه"}, {L"جنود", L"جند"}, {L"حبال", L"حبل"}, {L"حجار", L"حجر"}, {L"حمیر", L"حمار"},
    {L"حنفاء", L"حنیف"}, {L"حیات", L"حیا"}, {L"خصمان", L"خصم"}, {L"خلفاء", L"خلیف"}, {L"دعاو", L"دعاء"},
    {L"دعای", L"دعاء"}, {L"دماو", L"دماء"}, {L"ذنوب", L"ذنب"}, {L"رجال", L"رجل"}, {L"رجلان", L"رجل"},
    {L"رحمت", L"رحم"}, {L"رسل", L"رسول"}, {L"رعای", L"رعاء"}, {L"رقاب", L"رقب"}, {L"ریاح", L"ریح"},
    {L"زوجان", L"زوج"}, {L"ساحران", L"ساحر"}, {L"سبل", L"سبیل"}, {L"سفهاء", L"سفیه"}, {L"سمان", L"سمین"},
    {L"سماو", L"سماء"}, {L"سنت", L"سنه"}, {L"سنن", L"سنه"}, {L"شجرت", L"شجر"}, {L"شرکاو", L"شرکاء"},
    {L"شرکای", L"شرکاء"}, {L"شفعاء", L"شفیع"}, {L"شهداء", L"شهید"}, {L"شیاط", L"شیطان"}, {L"شیوخ", L"شیخ"},
    {L"صدور", L"صدر"}, {L"صلات", L"صلا"}, {L"صلو", L"صلا"}, {L"ضعفاء", L"ضعیف"}, {L"طایر", L"طیر"},
    {L"عباد", L"عبد"}, {L"عبید", L"عبد"}, {L"عروش", L"عرش"}, {L"عطاو", L"عطاء"}, {L"عظام", L"عظم"},
    {L"عینان", L"عین"}, {L"عیون", L"عین"}, {L"فروج", L"فرج"}, {L"فطرت", L"فطر"}, {L"فقراء", L"فقیر"},
    {L"قبور", L"قبر"}, {L"قرت", L"قره"}, {L"قرون", L"قرن"}, {L"قصور", L"قصر"}, {L"قلوب", L"قلب"},
    {L"لعنت", L"لعن"}, {L"لقای", L"لقاء"}, {L"لیال", L"لیل"}, {L"مرتان", L"مره"}, {L"مسا", L"مسکن"},
    {L"مساجد", L"مسجد"}, {L"مساک", L"مسک"}, {L"مساکن", L"مسکن"}, {L"مشارق", L"مشرق"}, {L"معصیت", L"معصی"},
    {L"مغارب", L"مغرب"}, {L"مقاعد", L"مقعد"}, {L"منازل", L"منزل"}, {L"مواز", L"میزان"}, {L"موازین", L"میزان"},
    {L"نجوم", L"نجم"}, {L"نخیل", L"نخل"}, {L"نساو", L"نساء"}, {L"نسای", L"نساء"}, {L"نفوس", L"نفس"},
    {L"والدان", L"والد"}, {L"وجوه", L"وجه"}, {L"کرام", L"کریم"}, {L"کفار", L"کافر"}, {L"کلمت", L"کلم"},
    {L"کنوز", L"کنز"}, {L"کواکب", L"کوکب"}, {L"یتام", L"یتیم"},
};

static_assert(std::ranges::is_sorted(kLinks, {}, &Link::first));

} // namespace

std::wstring_view LemmaOf(std::wstring_view stem)
{
    const auto found = std::ranges::lower_bound(kLinks, stem, {}, &Link::first);
    return found != std::end(kLinks) && found->first == stem ? found->second : stem;
}

bool HasLemmaLink(std::wstring_view stem)
{
    return LemmaOf(stem).data() != stem.data();
}

} // namespace vesk
