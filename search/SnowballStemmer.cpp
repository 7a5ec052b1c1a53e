/*
 * Reduces a lower-case word to its Snowball stem, passing it to the C library as UTF-8 and
 * converting the result back. A book's language id picks one language, while a query word shows
 * only its script and so gets up to two candidates. Stemmers are kept per thread and made when
 * first needed.
 */
#include "search/SnowballStemmer.h"

#include <libstemmer.h>

#include <QString>

#include <algorithm>
#include <array>
#include <memory>

// The Snowball functions under the names the build gives them (see the
// top CMakeLists.txt).
extern "C" {
sb_stemmer* vesk_sb_stemmer_new(const char* algorithm, const char* charenc);
void vesk_sb_stemmer_delete(sb_stemmer* stemmer);
const sb_symbol* vesk_sb_stemmer_stem(sb_stemmer* stemmer, const sb_symbol* word, int size);
int vesk_sb_stemmer_length(sb_stemmer* stemmer);
}

namespace vesk {

namespace {

constexpr int32_t kLangEnglish = 0x09;
constexpr int32_t kLangRussian = 0x19;
constexpr int32_t kLangTurkish = 0x1F;

bool IsLatin(wchar_t c)
{
    // ASCII capitals fail here, so "Prayer" gets no stem while "prayer" does; the upper range
    // takes in ß and the Turkish ı, ğ and ş.
    return (c >= L'a' && c <= L'z') || (c >= 0x00DF && c <= 0x024F);
}

bool IsCyrillic(wchar_t c)
{
    return c >= 0x0400 && c <= 0x04FF;
}

struct StemmerDeleter {
    void operator()(sb_stemmer* stemmer) const { vesk_sb_stemmer_delete(stemmer); }
};

// The thread's stemmer of a language (made on first use).
sb_stemmer* StemmerOf(WordsLanguage language)
{
    // Indexed by the enum's value, so a new language needs a larger array; slot 0, Other, stays
    // empty because SnowballStem returns before asking for it.
    thread_local std::array<std::unique_ptr<sb_stemmer, StemmerDeleter>, 4> stemmers;
    auto& stemmer = stemmers[static_cast<size_t>(language)];
    if (!stemmer) {
        const char* name = language == WordsLanguage::English ? "english"
            : language == WordsLanguage::Russian             ? "russian"
                                                              : "turkish";
        stemmer.reset(vesk_sb_stemmer_new(name, "UTF_8"));
    }
    return stemmer.get();
}

} // namespace

WordsLanguage WordsLanguageOf(int32_t langId)
{
    // The mask drops the sublanguage: 0x0409 and 0x0809 both give 0x09, English.
    switch (langId & 0x3FF) {
    case kLangEnglish:
        return WordsLanguage::English;
    case kLangRussian:
        return WordsLanguage::Russian;
    case kLangTurkish:
        return WordsLanguage::Turkish;
    default:
        return WordsLanguage::Other;
    }
}

QueryLanguages QueryLanguagesOf(std::wstring_view word)
{
    // all_of is true of an empty range, so an empty word is ruled out first.
    if (!word.empty() && std::all_of(word.begin(), word.end(), IsLatin))
        return {WordsLanguage::English, WordsLanguage::Turkish};
    if (!word.empty() && std::all_of(word.begin(), word.end(), IsCyrillic))
        return {WordsLanguage::Russian, WordsLanguage::Other};
    return {};
}

std::wstring SnowballStem(std::wstring_view word, WordsLanguage language)
{
    if (language == WordsLanguage::Other || word.empty())
        return {};
    const bool cyrillic = language == WordsLanguage::Russian;
    if (!std::all_of(word.begin(), word.end(), cyrillic ? IsCyrillic : IsLatin))
        return {};
    sb_stemmer* stemmer = StemmerOf(language);
    if (!stemmer)
        return {};
    const QByteArray utf8 = QString::fromWCharArray(word.data(), static_cast<qsizetype>(word.size())).toUtf8();
    // The stem lies in a buffer that the stemmer owns and overwrites at its next call, so it is
    // copied out before returning. Its length counts bytes, not characters.
    const sb_symbol* stem
        = vesk_sb_stemmer_stem(stemmer, reinterpret_cast<const sb_symbol*>(utf8.constData()), static_cast<int>(utf8.size()));
    if (!stem)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(stem), vesk_sb_stemmer_length(stemmer)).toStdWString();
}

} // namespace vesk
