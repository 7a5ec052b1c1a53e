#include "render/convert/ScriptText.h"

#include <QHash>

#include <algorithm>

namespace {

// The marks written over and under Arabic letters: honorific and small
// vowel signs, harakat, tanwin, shadda, sukun and hamza marks, the
// superscript alef, and the Quranic annotation marks (small high letters,
// stops, sukun forms). The small waw and small yeh are letters; the end of
// ayah, the start of a rub el hizb and the place of sajdah are signs of
// their own that stand between the words, not marks on a letter.
bool IsDiacritic(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0610 && u <= 0x061A) || (u >= 0x064B && u <= 0x065F) || u == 0x0670
        || (u >= 0x06D6 && u <= 0x06ED && u != 0x06DD && u != 0x06DE && u != 0x06E5 && u != 0x06E6 && u != 0x06E9);
}

// Position k of a Latin row pairs with position k of its Cyrillic row.
constexpr char16_t kLatinLower[] = u"yüukenqşhzxcfıvaproldjgəçsmitğbö";
constexpr char16_t kCyrillicLower[] = u"јүукенгшһзхҹфывапролджҝәчсмитғбө";
constexpr char16_t kLatinUpper[] = u"YÜUKENQŞHZXCFIVAPROLDJGƏÇSMİTĞBÖ";
constexpr char16_t kCyrillicUpper[] = u"ЈҮУКЕНГШҺЗХҸФЫВАПРОЛДЖҜӘЧСМИТҒБӨ";
constexpr std::size_t kLetters = 32;
static_assert(std::size(kLatinLower) == kLetters + 1 && std::size(kCyrillicLower) == kLetters + 1
    && std::size(kLatinUpper) == kLetters + 1 && std::size(kCyrillicUpper) == kLetters + 1);

const QHash<char16_t, char16_t>& SwapTable()
{
    static const QHash<char16_t, char16_t> table = [] {
        QHash<char16_t, char16_t> pairs;
        for (std::size_t k = 0; k < kLetters; ++k) {
            pairs.insert(kLatinLower[k], kCyrillicLower[k]);
            pairs.insert(kCyrillicLower[k], kLatinLower[k]);
            pairs.insert(kLatinUpper[k], kCyrillicUpper[k]);
            pairs.insert(kCyrillicUpper[k], kLatinUpper[k]);
        }
        return pairs;
    }();
    return table;
}

} // namespace

void RemoveDiacritics(QString& text)
{
    text.removeIf(IsDiacritic);
    // Without its marks the Uthmani spelling reads as plain text: the alef
    // wasla and the small waw and yeh are written as the full letters.
    for (QChar& c : text) {
        switch (c.unicode()) {
        case 0x0671: c = QChar(0x0627); break;
        case 0x06E5: c = QChar(0x0648); break;
        case 0x06E6: c = QChar(0x064A); break;
        default: break;
        }
    }
}

QChar SwapAzeriScript(QChar letter)
{
    return QChar(SwapTable().value(letter.unicode(), letter.unicode()));
}

void SwapAzeriScript(QChar* buffer, qsizetype length)
{
    const QHash<char16_t, char16_t>& table = SwapTable();
    std::transform(buffer, buffer + length, buffer, [&table](QChar c) {
        return QChar(table.value(c.unicode(), c.unicode()));
    });
}

void SwapAzeriScript(QString& text)
{
    SwapAzeriScript(text.data(), text.size());
}
