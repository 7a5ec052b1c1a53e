#pragma once

#include <QString>

#include <cstdint>

// The reference a copy of book text carries after it, such as
// "— The Quran (English), Al-Baqarah (The Cow) 255, p. 42". It reads in the
// interface language: its separator and page word come from the string
// table and its digits are those of the language. A copy sets it apart in
// the language's direction (SentSelection).

// How a copy carries its reference (setting "CopyReference").
enum class CopyReference { Off = 0, PlainText = 1, Html = 2 };

// What a reference names: the book's title, the contents entry and the
// verse number (the item's place in the entry; 0 for none) of the first and
// the last item copied, and the page labels of both.
struct CitationParts {
    QString title;
    QString firstContents;
    int32_t firstVerse = 0;
    QString lastContents;
    int32_t lastVerse = 0;
    QString firstPage;
    QString lastPage;
};

// The parts of a reference to items first ... last of a catalogue book,
// with the title in the interface language `uiLangId` (a full LANGID). The
// contents entry of an item is the nearest entry of the contents' deepest
// level at or before it; its verse number is the difference of the two
// items' ids (so a later volume that starts inside a surah counts on).
CitationParts ReadCitationParts(int32_t bookId, int32_t firstItem, int32_t lastItem, int uiLangId);

// The reference text, starting with "— ", without direction marks.
QString FormatCitation(const CitationParts& parts, int uiLangId);

// Digits 0-9 of `text` as the interface language writes them.
QString LocalDigits(const QString& text, int uiLangId);
