#include "search/ArabicLightStemmer.h"

#include "search/ArabicLemmaLinks.h"
#include "search/ArabicPrefixWords.h"
#include "search/JoinedParticle.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

namespace vesk {

namespace {

using Word = std::wstring_view;
using namespace std::string_view_literals;

// The affix tests of every word, compared letter by letter: affixes are a
// letter or three, which a call to the C library's comparison costs more
// than.
bool SameLetters(const wchar_t* a, const wchar_t* b, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

bool StartsWith(Word word, Word prefix)
{
    return word.size() >= prefix.size() && SameLetters(word.data(), prefix.data(), prefix.size());
}

bool EndsWith(Word word, Word suffix)
{
    return word.size() >= suffix.size()
        && SameLetters(word.data() + word.size() - suffix.size(), suffix.data(), suffix.size());
}

// Words are spelt as the analysis chain folds them: yeh U+06CC, keheh
// U+06A9, teh marbuta as heh, the hamza seats as alef, waw and yeh.
constexpr Word kLetters = L"ءابتثجحخدذرزسشصضطظعغفقکلمنهویپچژگ";
constexpr Word kFarsiLetters = L"پچژگ";

// Which characters of the Arabic block a list holds: every character of
// every word is asked whether it is a letter.
constexpr std::array<bool, 0x100> ArabicBlockTable(Word letters)
{
    std::array<bool, 0x100> table{};
    for (const wchar_t c : letters)
        table[static_cast<size_t>(c - 0x0600)] = true;
    return table;
}

constexpr std::array<bool, 0x100> kLetterTable = ArabicBlockTable(kLetters);
constexpr std::array<bool, 0x100> kFarsiLetterTable = ArabicBlockTable(kFarsiLetters);

bool InArabicBlockTable(const std::array<bool, 0x100>& table, wchar_t c)
{
    return c >= 0x0600 && c < 0x0700 && table[static_cast<size_t>(c - 0x0600)];
}
constexpr size_t kFloor = 3;

// Two-letter stems that a prefix or pronoun may leave: nouns written with
// two letters that readers search for (ربک بربهم: رب, بالحق: حق).
constexpr Word kShortStems[] = {L"رب", L"حق"};
// Two-letter nouns that the article (with its particles) may leave, and
// only the article: after it the word is a noun and nothing else is cut
// (الحج بالحق والظل). Reviewed from the two-letter rests after the article
// in the Quran; left out are those the article does not start (الذي التي
// إليه إليك) and nouns that meet a particle (المن: من, الآن: أن).
constexpr Word kArticleShortStems[] = {
    L"اخ", L"بر", L"جب", L"جن", L"حب", L"حج", L"حر", L"حی", L"دم", L"ذل", L"سر",
    L"سن", L"شح", L"شر", L"صم", L"ضر", L"ظل", L"ظن", L"غم", L"غی", L"مس",
};

// The article with the particles before it, longest first.
constexpr Word kArticles[] = {
    L"وبال", L"فبال", L"وکال", L"فکال", L"ولل", L"فلل", L"وال", L"فال", L"بال", L"کال", L"لل", L"ال",
};
// Words whose ال is part of the word: إله آلهة إلى ألف أليم ألوان ألسنة,
// and the names إلياس and اليسع (not يأس "despair", يسعى "strives").
constexpr Word kRadicalAl[] = {L"السن", L"الف", L"اله", L"الهه", L"الوان", L"الی", L"الیاس", L"الیسع", L"الیم"};
// Attached pronouns, longest first; های is the Persian plural before ezafe.
constexpr Word kPronouns[] = {
    L"های", L"هما", L"کما", L"هم", L"هن", L"کم", L"کن", L"ها", L"نا", L"ه", L"ک", L"ی",
};
// Endings of plurals, verbs and the tanween alef.
constexpr Word kInflections[] = {L"ات", L"ون", L"ین", L"وا", L"ا"};
constexpr Word kPlurals[] = {L"ات", L"ون", L"ین", L"وا"};
// Persian plurals, the only endings taken from a word with a Persian letter.
constexpr Word kFarsiPlurals[] = {L"هایی", L"های", L"ها"};
// Words that take no pronoun: کان with one is كأن (کانهم "as if they").
constexpr Word kNoPronoun[] = {L"کان"};
// Particles that may stand before an exception word.
constexpr Word kExceptionPrefixes[] = {L"", L"و", L"ف", L"ب", L"ل", L"وب", L"فب", L"ول", L"فل"};
// ک stands before a demonstrative only (کذلک کهذا).
constexpr Word kKafPrefixes[] = {L"ک", L"وک", L"فک"};
constexpr Word kDemonstratives[] = {L"تلک", L"ذلک", L"ذلکم", L"ذلکما", L"هذا", L"هذه", L"هولاء", L"هکذا"};

// Words the rules would cut wrongly, with their stems; takesSuffix: also
// found before a pronoun or an ending (امراته, فاسقون).
struct Exception {
    Word word;
    Word stem;
    bool takesSuffix;
};

constexpr Exception kExceptions[] = {
    // Demonstratives and لکن: their last letters are no suffixes (اولیک is not
    // اولی "more worthy", هذان not هذ), and کذلک وهذا ولکن find them.
    {L"ذلک", L"ذلک", false}, {L"ذلکم", L"ذلکم", false}, {L"ذلکما", L"ذلکما", false}, {L"تلک", L"تلک", false},
    {L"هذا", L"هذا", false}, {L"هذه", L"هذه", false}, {L"هذان", L"هذان", false}, {L"هذین", L"هذین", false},
    {L"هولاء", L"هولاء", false}, {L"اولیک", L"اولیک", false}, {L"اولیکم", L"اولیکم", false},
    {L"لکن", L"لکن", true}, {L"لکنا", L"لکنا", false}, {L"هکذا", L"هکذا", false}, {L"هنالک", L"هنالک", false},
    // Last letters of the word that look like suffixes: فرعون is not فرع
    // "branch", هارون not هار, مالک not مال "wealth".
    {L"فرعون", L"فرعون", false}, {L"هارون", L"هارون", false}, {L"قارون", L"قارون", false},
    {L"مالک", L"مالک", false},
    // A first و or ف of the word that looks like the conjunction: واحد is
    // not احد "anyone", وکیل not کیل, فواد not واد, وعید not عید, فسوق not سوق.
    {L"واحد", L"واحد", true}, {L"والد", L"والد", false}, {L"والدی", L"والد", true}, {L"وکیل", L"وکیل", true},
    {L"فواد", L"فواد", true}, {L"وعید", L"وعید", true}, {L"فسوق", L"فسوق", true}, {L"فراق", L"فراق", true},
    {L"واسع", L"واسع", true}, {L"وقود", L"وقود", true}, {L"ودود", L"ودود", true}, {L"ولدان", L"ولدان", true},
    {L"فاسق", L"فاسق", true}, {L"فاحش", L"فاحش", true}, {L"فساد", L"فساد", true}, {L"فریض", L"فریض", true},
    {L"فقیر", L"فقیر", true}, {L"فقراء", L"فقراء", true}, {L"فرح", L"فرح", true}, {L"فریق", L"فریق", true},
    {L"فاطر", L"فاطر", true}, {L"فاکه", L"فاکه", true}, {L"فرقان", L"فرقان", true},
    // في with a pronoun (فیها فیهم) is not ف + یها.
    {L"فی", L"فی", true},
    // امرأة with a pronoun (امراته) is not امر "command"; أمهات not أمة.
    {L"امرات", L"امرا", true}, {L"امهات", L"امهات", true},
    // اللهم is not ال + لهم; آية after ب or ل (بایه) is not بای "with which".
    {L"اللهم", L"اللهم", false}, {L"ایه", L"ایه", false},
    // أولو and أولات "possessors of" are not اول "first".
    {L"اولوا", L"اولوا", false}, {L"اولات", L"اولات", false},
    // Particles whose last alef is no tanween (کلما is not کلم "word", فلما
    // not فلم, واذا not واذ).
    {L"لما", L"لما", false}, {L"اما", L"اما", false}, {L"اذا", L"اذا", false}, {L"مما", L"مما", false},
    {L"کلما", L"کلما", false}, {L"لولا", L"لولا", false}, {L"انما", L"انما", false}, {L"کانما", L"کانما", false},
    {L"اینما", L"اینما", false}, {L"حیثما", L"حیثما", false}, {L"ربما", L"ربما", false}, {L"مهما", L"مهما", false},
    {L"کیلا", L"کیلا", false}, {L"لکیلا", L"لکیلا", false},
    // Pearls (لولوا): the ل is the word's, not ولو "even if".
    {L"لولو", L"لولو", true},
    // Plurals whose singular's stem is a more frequent, unrelated word:
    // darkness is not ظلم "injustice", clear proofs not بین "between".
    {L"ظلمات", L"ظلمات", true}, {L"بینات", L"بینات", true},
    // Words of their own that the suffixes would join to another: the
    // worlds are not عالم "Knower", the hereafter not آخر "other" nor
    // آخرين "later ones", charity not صدق "truth", the qibla not قبل
    // "before" (قبله "before him" is written alike and stays with it).
    {L"عالمین", L"عالمین", false}, {L"اخره", L"اخره", false}, {L"صدقه", L"صدقه", false},
    {L"صدقت", L"صدقه", true}, {L"صدقات", L"صدقه", true}, {L"قبله", L"قبله", false}, {L"قبلت", L"قبله", true},
    // Blessing (نعمتی نعمته) is not نعم "yes".
    {L"نعمه", L"نعمه", false}, {L"نعمت", L"نعمه", true},
    // Worship before a pronoun (عبادتی عبادته) is not عباد "servants".
    {L"عبادت", L"عبادت", true},
};

// Words that plain spelling writes without the alef of Uthmani spelling's
// superscript alef; their stems come from the dropped reading.
constexpr Word kPlainWithoutAlef[] = {
    L"الرحمن", L"اله", L"اولیک", L"اولیکم", L"ذلک", L"ذلکم", L"ذلکما", L"لکن",
    L"لکنا", L"هذا", L"هذان", L"هذه", L"هذین", L"هولاء", L"هکذا",
};
// The particles such a word may carry, and the two that take pronouns.
constexpr Word kCliticsBefore[] = {L"", L"و", L"ف", L"ب", L"ل", L"ک", L"وب", L"فب", L"ول", L"فل", L"وک", L"فک"};
constexpr Word kPronounTakers[] = {L"اله", L"لکن"};

template <size_t N>
bool In(const Word (&list)[N], Word word)
{
    return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

const Exception* FindException(Word word)
{
    static const auto* const index = [] {
        auto* map = new std::unordered_map<Word, const Exception*>();
        for (const Exception& exception : kExceptions)
            map->emplace(exception.word, &exception);
        return map;
    }();
    const auto found = index->find(word);
    return found == index->end() ? nullptr : found->second;
}

bool Ok(Word rest, bool shortAllowed = false)
{
    return rest.size() >= kFloor || (shortAllowed && In(kShortStems, rest));
}

Word CutEnd(Word word, size_t count)
{
    return word.substr(0, word.size() - count);
}

enum class Ending { None, Plural, Alef, Weak, Other };

struct Cut {
    Word rest;
    Ending ending;
};

// Words whose last yeh is no pronoun ی, though three letters stay before
// it: relatives (الذي التي اللاتي اللائي), أولي "possessors of" (not اول
// "first"), أيدي "hands", لبني "for the sons of" (not لبن "milk"), and
// verbs whose ی is their own that would meet another word (نوحي نملي أملي
// يصلي مسني: not نوح, نمل, امل, یصل, مسنون), reviewed from the words in ي of
// the Quran; sorted.
constexpr Word kOwnYeh[] = {
    L"التی", L"الذی", L"املی", L"اولی", L"ایدی", L"لاتی", L"لایی", L"لبنی", L"لغوی", L"مالی", L"مسنی",
    L"مکنی", L"نسوی", L"نملی", L"نوحی", L"هادی", L"یشری", L"یصلی",
};
static_assert(std::ranges::is_sorted(kOwnYeh));

// One pronoun, then a subject نا, a verbal ون, a plural ات or the ت of a
// teh marbuta before it. With yeh the word was written with a last ي.
Cut CutPronoun(Word word, bool yeh = false)
{
    for (const Word pronoun : kPronouns) {
        if (!EndsWith(word, pronoun))
            continue;
        const Word rest = CutEnd(word, pronoun.size());
        // ی is also the folded alef maksura (موسی بشری): it goes only from
        // longer words, from a plural or open-ta form the links know (رسلی
        // جنتی), or from a word written with a yeh (ارضی).
        const bool ownYeh = yeh && rest.size() >= kFloor && !std::binary_search(std::begin(kOwnYeh), std::end(kOwnYeh), word);
        const bool allowed = pronoun == L"ی"sv ? rest.size() >= 4 || In(kShortStems, rest) || HasLemmaLink(rest) || ownYeh
                                                : Ok(rest, true);
        if (In(kNoPronoun, rest) || !allowed)
            return {word, Ending::None};
        const Ending ending = pronoun == L"ی"sv ? Ending::Weak : Ending::Other;
        for (const Word inner : {L"نا"sv, L"ون"sv}) {
            if (EndsWith(rest, inner) && Ok(CutEnd(rest, 2)))
                return {CutEnd(rest, 2), ending};
        }
        if (EndsWith(rest, L"ات"sv))
            return {Ok(CutEnd(rest, 2)) ? CutEnd(rest, 2) : rest, Ending::Plural};
        if (EndsWith(rest, L"ت"sv) && Ok(CutEnd(rest, 1)))
            return {CutEnd(rest, 1), ending};
        return {rest, ending};
    }
    return {word, Ending::None};
}

// The suffixes of a word. When the longest matching suffix cannot go,
// nothing shorter is tried (ایها is not ایه + ا).
Cut CutSuffixes(Word word, bool yeh = false)
{
    // The tanween of nouns in -ān (سلطانا قرانا), not سلطا + نا "our".
    if (EndsWith(word, L"انا"sv) && word.size() >= 5)
        return {CutEnd(word, 1), Ending::Alef};
    for (const Word pronoun : kPronouns) {
        if (EndsWith(word, pronoun))
            return CutPronoun(word, yeh);
    }
    for (const Word inflection : kInflections) {
        if (!EndsWith(word, inflection))
            continue;
        const Word rest = CutEnd(word, inflection.size());
        if (!Ok(rest))
            return {word, Ending::None};
        // A singular that ends like a pronoun loses it (مشرک: مشر), so its
        // plural must too (مشرکین). Not when an alef would end the stem: the
        // ک of مساکین is the word's, no singular ends in اک as a pronoun.
        const Cut inner = CutPronoun(rest);
        const Ending ending = inflection == L"ا"sv ? Ending::Alef : In(kPlurals, inflection) ? Ending::Plural : Ending::Other;
        const bool pronounGoes = inner.ending != Ending::None && !EndsWith(inner.rest, L"ا"sv);
        return {pronounGoes ? inner.rest : rest, ending};
    }
    return {word, Ending::None};
}

// The word begins with an ال of its own: alone, with a tanween alef or with
// a pronoun (الهکم الیهم), not with a plural (الیمین is ال + یمین).
bool HasRadicalAl(Word word)
{
    if (In(kRadicalAl, word) || (EndsWith(word, L"ا"sv) && In(kRadicalAl, CutEnd(word, 1))))
        return true;
    const Cut cut = CutSuffixes(word);
    return (cut.ending == Ending::Other || cut.ending == Ending::Weak) && In(kRadicalAl, cut.rest);
}

// The first letter ب ل ک is the word's own: the word is a listed stem, alone
// or with its suffixes, a pronoun or a tanween alef (بیوتکم, لغوا).
bool HasRadicalInitial(Word word)
{
    if (IsRadicalInitialStem(CutSuffixes(word).rest) || (EndsWith(word, L"ا"sv) && IsRadicalInitialStem(CutEnd(word, 1))))
        return true;
    return std::any_of(std::begin(kPronouns), std::end(kPronouns), [word](Word pronoun) {
        return EndsWith(word, pronoun) && IsRadicalInitialStem(CutEnd(word, pronoun.size()));
    });
}

bool IsGodsName(Word word)
{
    for (const Word prefix : {L""sv, L"و"sv, L"ف"sv}) {
        if (!StartsWith(word, prefix))
            continue;
        const Word rest = word.substr(prefix.size());
        if (rest == L"الله"sv || rest == L"بالله"sv || rest == L"تالله"sv || rest == L"لله"sv)
            return true;
    }
    return false;
}

// The stem of an exception word behind particles, with or without a suffix.
std::optional<Word> ExceptionStem(Word word)
{
    for (const Word prefix : kExceptionPrefixes) {
        if (!StartsWith(word, prefix))
            continue;
        const Word rest = word.substr(prefix.size());
        if (const Exception* exception = FindException(rest))
            return exception->stem;
        auto withEnding = [rest](Word ending) -> const Exception* {
            const Exception* exception = EndsWith(rest, ending) ? FindException(CutEnd(rest, ending.size())) : nullptr;
            return exception && exception->takesSuffix ? exception : nullptr;
        };
        for (const Word ending : kPronouns) {
            if (const Exception* exception = withEnding(ending))
                return exception->stem.size() >= kFloor ? exception->stem : rest;
        }
        for (const Word ending : kInflections) {
            if (const Exception* exception = withEnding(ending))
                return exception->stem.size() >= kFloor ? exception->stem : rest;
        }
    }
    for (const Word prefix : kKafPrefixes) {
        if (StartsWith(word, prefix) && In(kDemonstratives, word.substr(prefix.size())))
            return word.substr(prefix.size());
    }
    return std::nullopt;
}

// Whether the word begins with the two parts one after the other.
bool StartsWith(Word word, Word first, Word second)
{
    return StartsWith(word, first) && StartsWith(word.substr(first.size()), second);
}

// The article with the particles before it, unless its ال is the word's own.
// Appends the rest to out; returns whether an article went.
bool CutArticle(Word word, std::wstring& out)
{
    for (const Word article : kArticles) {
        if (!StartsWith(word, article))
            continue;
        const Word rest = word.substr(article.size());
        // With a radical ال only the particles before it go.
        const Word withAl = word.substr(article.size() - 2);
        if (EndsWith(article, L"ال"sv) && HasRadicalAl(withAl)) {
            out.append(withAl);
            return false;
        }
        if (Ok(rest, true) || In(kArticleShortStems, rest)) {
            out.append(rest);
            return true;
        }
        break;
    }
    out.append(word);
    return false;
}

// Appends the stem of the word to out (which must not hold the word); with
// yeh the word was written with a last ي.
void AppendLightStem(Word token, std::wstring& out, bool yeh = false)
{
    if (!HasStem(token) || token.size() < kFloor) {
        out.append(token);
        return;
    }
    if (IsGodsName(token)) {
        out.append(L"الله"sv);
        return;
    }
    if (const std::optional<Word> stem = ExceptionStem(token)) {
        out.append(*stem);
        return;
    }
    // A Persian word loses its plural ending only.
    if (std::any_of(token.begin(), token.end(), [](wchar_t c) { return InArabicBlockTable(kFarsiLetterTable, c); })) {
        for (const Word plural : kFarsiPlurals) {
            if (EndsWith(token, plural) && Ok(CutEnd(token, plural.size()))) {
                out.append(CutEnd(token, plural.size()));
                return;
            }
        }
        out.append(token);
        return;
    }

    // The word is worked on in place, at the end of out.
    const size_t at = out.size();
    auto word = [&out, at] { return Word(out).substr(at); };
    const bool article = CutArticle(token, out);
    if (article) {
        if (const Exception* exception = FindException(word())) {
            out.resize(at);
            out.append(exception->stem);
            return;
        }
    } else {
        // The vocative before an alef (یاایها یااهل), also after و or ف.
        for (const Word conjunction : {L""sv, L"و"sv, L"ف"sv}) {
            if (StartsWith(word(), conjunction, L"یاا"sv) && Ok(word().substr(conjunction.size() + 2))) {
                out.erase(at + conjunction.size(), 2);
                break;
            }
        }
        // The conjunction و or ف leaves three letters. When the particle and
        // the suffix cannot both go, a pronoun or a tanween alef wins (وعده:
        // وعد), a plural or ی gives way (وجنات: جنات).
        if (!HasRadicalAl(word()) && !word().empty() && (word().front() == L'و' || word().front() == L'ف')) {
            const Cut whole = CutSuffixes(word());
            const Word rest = CutSuffixes(word().substr(1)).rest;
            const bool yields = whole.ending == Ending::Plural || whole.ending == Ending::Weak || whole.ending == Ending::None;
            if (whole.rest.size() >= kFloor + 1 || In(kShortStems, rest) || (yields && rest.size() >= kFloor))
                out.erase(at, 1);
        }
        // Then a preposition ب or ل, or ک "like", when three letters stay
        // (برحمه لادم بماء کمثل) and the letter is not the word's own
        // (بلد کتاب لسان; بشرهم is بشر + هم).
        // When the preposition and a pronoun or tanween alef cannot both go,
        // the ending wins (لعلکم: لعل, بعضا: بعض).
        if (!HasRadicalAl(word()) && !word().empty()) {
            const wchar_t first = word().front();
            const Cut whole = CutSuffixes(word());
            const Cut rest = CutSuffixes(word().substr(1));
            const bool preposition = first == L'ک' ? TakesKafPreposition(rest.rest) : first == L'ب' || first == L'ل';
            const bool endingWins = (whole.ending == Ending::Other || whole.ending == Ending::Alef) && rest.ending == Ending::None;
            if (preposition && Ok(rest.rest, true) && !endingWins && !HasRadicalInitial(word()))
                out.erase(at, 1);
        }
    }
    // The suffixes go from the end: what stays is the beginning of the word.
    out.resize(at + CutSuffixes(word(), yeh).rest.size());
}

// The stem term made the singular's when the stem is a plural's or dual's.
void LinkToLemma(std::wstring& term)
{
    const std::wstring_view stem = std::wstring_view(term).substr(1);
    const std::wstring_view lemma = LemmaOf(stem);
    if (lemma.data() != stem.data())
        term.replace(1, std::wstring::npos, lemma);
}

} // namespace

bool HasStem(std::wstring_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](wchar_t c) { return InArabicBlockTable(kLetterTable, c); });
}

std::wstring LightStem(std::wstring_view token)
{
    std::wstring stem;
    AppendLightStem(token, stem);
    return stem;
}

std::wstring StemTerm(std::wstring_view dropped, std::wstring_view full, WordEnd end)
{
    std::wstring term;
    StemTerm(dropped, full, term, end);
    return term;
}

void StemTerm(std::wstring_view dropped, std::wstring_view full, std::wstring& term, WordEnd end)
{
    term.clear();
    if (!HasStem(full))
        return;
    term.push_back(kStemMark);
    // A joined vocative or ها: the word after it, with the conjunction.
    if (const std::optional<JoinedParticle> joined = FindJoinedParticle(dropped, full)) {
        std::wstring word(joined->particle.substr(0, joined->particle.size() - 2));
        word.append(joined->rest);
        AppendLightStem(word, term, end == WordEnd::Yeh);
        LinkToLemma(term);
        return;
    }
    // A tanween's alef goes from both readings, unless the listed words
    // (اذا لولا) claim it, so the noun stems as it does without it.
    if (end == WordEnd::TanweenAlef && EndsWith(dropped, L"ا"sv) && EndsWith(full, L"ا"sv) && full.size() > kFloor && !ExceptionStem(full)) {
        dropped = CutEnd(dropped, 1);
        full = CutEnd(full, 1);
    }
    const bool plainWithoutAlef = dropped != full && StemsDroppedReading(dropped);
    AppendLightStem(plainWithoutAlef ? dropped : full, term, end == WordEnd::Yeh);
    LinkToLemma(term);
}

bool StemsDroppedReading(std::wstring_view dropped)
{
    if (dropped == L"للرحمن"sv || dropped == L"وللرحمن"sv)
        return true;
    for (const Word clitic : kCliticsBefore) {
        if (!StartsWith(dropped, clitic))
            continue;
        const Word rest = dropped.substr(clitic.size());
        if (In(kPlainWithoutAlef, rest))
            return true;
        for (const Word taker : kPronounTakers) {
            if (StartsWith(rest, taker) && In(kPronouns, rest.substr(taker.size())))
                return true;
        }
    }
    return false;
}

} // namespace vesk
