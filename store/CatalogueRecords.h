#pragma once

#include "store/NamedId.h"

#include <QString>

#include <cstdint>

// Records filled by the catalogue queries. Text fields of a fixed capacity n
// hold at most n - 1 characters (see the Capacity constants).

// Types of Bks_BooksGuid rows. Group GUIDs have no table of their own: they
// are kept with the book GUIDs under the negated GroupId, so that they never
// meet a BookId.
constexpr int32_t kBookGuidType = 0;
constexpr int32_t kGroupGuidType = 2;

// One book in one language.
struct BookInfo {
    int32_t BookId = 0;
    int32_t GroupId = 0;
    int16_t VolumeNo = 0;
    int16_t PagesNumber = 0;
    int32_t OriginalLangId = 0;
    int16_t TypeId = 0;
    int16_t SizeId = 0;
    int16_t TimePeriodId = 0;
    QString PublishYear;
    QString Resource;
    QString Picture;
    QString Style;
    int32_t LangId = 0;
    QString Title;
    QString ViewTitle;
    QString Publisher;
    QString PublishAddress;

    static constexpr int PublishYearCapacity = 5;
    static constexpr int ResourceCapacity = 51;
    static constexpr int PictureCapacity = 201;
    static constexpr int TitleCapacity = 101;
    static constexpr int PublishAddressCapacity = 256;
};

// A table-of-contents entry. TOCNo -1: no such entry; -2: the row lacked a column.
struct TocRow {
    int32_t BookId = 0;
    int32_t TOCNo = -1;
    QString TOCTitle;
    int32_t ParentTOCNo = 0;
    int16_t LevelNo = 0;
    int16_t ChildCount = 0;
    int32_t ItemNo = 0;

    static constexpr int TitleCapacity = 201;
};

// A section. BookId -1: no such section; -2: the row lacked a column.
struct SectionRow {
    int32_t BookId = -1;
    int16_t SectionNo = 0;
    int32_t ItemNo = 0;
    QString SectionTitle;
    QString Style;
    int16_t Type = 0;

    static constexpr int TitleCapacity = 101;
};

// A page as the inspection tools list it.
struct PageRow {
    int32_t PageNo = 0;
    QString PageNumber;
    int32_t ItemNo = 0;

    static constexpr int LabelCapacity = 21;
};

struct CreatorRecord {
    int32_t CreatorId = 0;
    QString Texts[4];

    static constexpr int TextCapacity = 101;
};

// The byte range of an item or footnote in its book's XML file. Address -1:
// no such item (or a row lacked a column); Length -1: the last one, which
// runs to the end of the file.
struct XmlRange {
    int32_t Address = -1;
    int32_t Length = -1;
};
