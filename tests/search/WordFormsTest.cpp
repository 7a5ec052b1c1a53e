#include "IndexFixture.h"

#include <algorithm>

namespace {

// Which items a search delivered, sorted ("book:item").
QStringList Found(const std::vector<vesk::SearchHit>& hits)
{
    QStringList items;
    for (const vesk::SearchHit& hit : hits)
        items << QStringLiteral("%1:%2").arg(hit.bookId).arg(hit.itemNo);
    std::sort(items.begin(), items.end());
    return items;
}

struct QueryCase {
    const char16_t* query;
    bool exact;
    QStringList items;
};

class WordFormsTest : public IndexFixture {
protected:
    void Check(const std::vector<QueryCase>& cases)
    {
        for (const QueryCase& c : cases) {
            state.exact = c.exact;
            const QString query = QString::fromUtf16(c.query);
            EXPECT_EQ(Search(query), vesk::SearchDone) << query.toStdString();
            EXPECT_EQ(Found(sink.hits), c.items) << query.toStdString() << (c.exact ? " (exact)" : "");
        }
    }
};

// A stop word is searched alone and in a phrase, in a book of any
// language; beside other words it is left out by the list of the query's
// language.
TEST_F(WordFormsTest, StopWordsAreFoundAloneAndInPhrasesAndLeftOutOfBagsByLanguage)
{
    BuildIndex({
        {1, 1, QStringLiteral("وَٱلَّذِينَ يُؤۡمِنُونَ بِمَآ أُنزِلَ إِلَيۡكَ وَمَآ أُنزِلَ مِن قَبۡلِكَ وَبِٱلۡأٓخِرَةِ هُمۡ يُوقِنُونَ")},
        {1, 2, QStringLiteral("ثُمَّ بَعَثۡنَٰكُم مِّنۢ بَعۡدِ مَوۡتِكُمۡ")},
        {2, 1, QStringLiteral("این کتاب از من است")},
        {3, 1, QStringLiteral("The book of the law")},
    });
    Check({
        {u"وبالآخرة", true, {"1:1"}},
        {u"بالآخرة", false, {"1:1"}},
        {u"من", true, {"1:1", "1:2", "2:1"}},
        {u"بعد", true, {"1:2"}},
        {u"\"من قبلك\"", true, {"1:1"}},
        {u"\"من بعد\"", true, {"1:2"}},
        {u"\"بعد من\"", true, {}},
        {u"the", true, {"3:1"}},
        {u"\"of the law\"", true, {"3:1"}},
        // Arabic من goes from a bag; Persian از only where the query is Persian.
        {u"من كتاب", true, {"2:1"}},
        {u"the law", true, {"3:1"}},
        {u"از کتاب", true, {"2:1"}},
        {u"از", true, {"2:1"}},
    });
}

// A joined vocative or ها is found as plain spelling writes it, apart, and
// as Uthmani spelling writes it, in phrases on either side.
TEST_F(WordFormsTest, PhrasesMeetJoinedParticlesInEitherSpelling)
{
    BuildIndex({
        {1, 3, QStringLiteral("وَإِذۡ قَالَ مُوسَىٰ لِقَوۡمِهِۦ يَٰقَوۡمِ ٱذۡكُرُواْ")},
        {1, 4, QStringLiteral("يَٰٓأَيُّهَا ٱلَّذِينَ ءَامَنُواْ")},
        {1, 5, QStringLiteral("هَٰٓأَنتُمۡ أُوْلَآءِ تُحِبُّونَهُمۡ")},
        {1, 6, QStringLiteral("ثُمَّ أَنتُمۡ هَٰٓؤُلَآءِ")},
        {1, 7, QStringLiteral("قُلۡ يَٰٓأَهۡلَ ٱلۡكِتَٰبِ")},
        {1, 8, QStringLiteral("وَيَٰبَنِيٓ ءَادَمَ")},
    });
    Check({
        {u"\"يا قوم\"", true, {"1:3"}},
        {u"\"يا قوم اذكروا\"", true, {"1:3"}},
        {u"\"لقومه يقوم\"", true, {"1:3"}},
        {u"\"يقوم اذكروا\"", true, {"1:3"}},
        {u"\"يا أيها الذين آمنوا\"", true, {"1:4"}},
        {u"\"يا أيها الذين آمنوا\"", false, {"1:4"}},
        {u"\"ها أنتم\"", true, {"1:5"}},
        {u"\"أنتم أولاء\"", true, {"1:5"}},
        {u"\"ثم أنتم هؤلاء\"", true, {"1:6"}},
        {u"\"يا أهل الكتاب\"", true, {"1:7"}},
        {u"\"قل يا أهل\"", true, {"1:7"}},
        {u"\"يا بني آدم\"", true, {"1:8"}},
        {u"أنتم", true, {"1:5", "1:6"}},
        {u"قوم", false, {"1:3"}},
    });
}

// Word forms join singular, dual and plural, and the forms of one word
// only; Exact keeps the word as typed.
TEST_F(WordFormsTest, WordFormsJoinPluralsAndDualsAndKeepOtherWordsApart)
{
    BuildIndex({
        {1, 1, QStringLiteral("وَبَشِّرِ ٱلَّذِينَ ءَامَنُواْ أَنَّ لَهُمۡ جَنَّٰتٖ")},
        {1, 2, QStringLiteral("وَلِمَنۡ خَافَ مَقَامَ رَبِّهِۦ جَنَّتَانِ")},
        {1, 3, QStringLiteral("ٱدۡخُلُواْ ٱلۡجَنَّةَ")},
        {1, 4, QStringLiteral("خَلَقَ ٱلسَّمَٰوَٰتِ")},
        {1, 5, QStringLiteral("مِنَ ٱلسَّمَآءِ مَآءٗ")},
        {1, 6, QStringLiteral("وَبِٱلۡأٓخِرَةِ هُمۡ يُوقِنُونَ")},
        {1, 7, QStringLiteral("إِلَٰهًا ءَاخَرَ")},
        {1, 8, QStringLiteral("عَٰلِمُ ٱلۡغَيۡبِ")},
        {1, 9, QStringLiteral("رَبِّ ٱلۡعَٰلَمِينَ")},
        {1, 10, QStringLiteral("أَن يَشۡكُرُواْ رَحۡمَتَ ٱللَّهِ")},
        {1, 11, QStringLiteral("مَا نَكَحَ ءَابَآؤُكُم")},
        {1, 12, QStringLiteral("أَوۡ ءَابَآئِهِنَّ")},
        {1, 13, QStringLiteral("وَجَدۡنَآ ءَابَآءَنَا")},
        {1, 14, QStringLiteral("مِاْئَةَ عَامٖ")},
        {1, 15, QStringLiteral("مَأۡوَىٰهُمۡ جَهَنَّمُ")},
        {1, 16, QStringLiteral("فَأَصۡلِحُواْ بَيۡنَ أَخَوَيۡكُمۡ وَأَخِيهِ")},
        {1, 17, QStringLiteral("إِخۡوَٰنُكُمۡ فِي ٱلدِّينِ")},
        {1, 18, QStringLiteral("إِنَّ أَرۡضِي وَٰسِعَةٞ")},
        {1, 19, QStringLiteral("فِي ٱلۡأَرۡضِ")},
        {1, 20, QStringLiteral("إِطۡعَامُ عَشَرَةِ مَسَٰكِينَ")},
        {1, 21, QStringLiteral("أَوۡ مِسۡكِينٗا ذَا مَتۡرَبَةٖ")},
    });
    Check({
        {u"جنة", false, {"1:1", "1:2", "1:3"}},
        {u"جنات", false, {"1:1", "1:2", "1:3"}},
        {u"الجنة", true, {"1:3"}},
        {u"سماء", false, {"1:4", "1:5"}},
        {u"السماوات", false, {"1:4", "1:5"}},
        {u"السماوات", true, {"1:4"}},
        {u"الآخرة", false, {"1:6"}},
        {u"آخر", false, {"1:7"}},
        {u"العالمين", false, {"1:9"}},
        {u"عالم", false, {"1:8"}},
        {u"رحمة", false, {"1:10"}},
        {u"آباء", false, {"1:11", "1:12", "1:13"}},
        {u"آباؤكم", true, {"1:11"}},
        {u"ماء", false, {"1:5"}},
        {u"أخ", false, {"1:16", "1:17"}},
        {u"إخوانكم", false, {"1:16", "1:17"}},
        {u"أرضي", false, {"1:18", "1:19"}},
        {u"أرض", false, {"1:18", "1:19"}},
        // Typed without marks, مسكينا is also the noun with its tanween.
        {u"مسكينا", false, {"1:20", "1:21"}},
        {u"مسكين", false, {"1:20", "1:21"}},
    });
}

} // namespace
