#pragma once

#include "store/BookXmlTables.h"
#include "store/IWXmlElementHandler.h"

#include <QString>

// Fills the tables of a book from the reader's events over the book's text
// (tables.utf8): header, items and their texts, pages, sections, table of
// contents and footnotes. Errors go to the book log.
class CBookXmlTableBuilder : public IWXmlElementHandler {
public:
    CBookXmlTableBuilder(BookXmlTables& tables, QString path);

    void OnStartElement(const XmlElement& element, const IWXmlPositionSource& where) override;
    void OnCharacters(QByteArrayView utf8, int depth) override;
    void OnEndElement(const XmlElement& element) override;
    void OnError(int line, int column, const QString& message, int errorCode) override;
    bool StopRequested() override;
    // Only the text of the "style" element is read.
    bool WantsCharacters() const override { return m_styleDepth > 0; }

    // "line L, column C: message" of the reader's error; empty without one.
    const QString& ErrorText() const { return m_error; }

private:
    enum class State { Header, Body, Footnotes };

    void ReadBook(const XmlElement& element);
    void ReadHeading(const XmlElement& element, const IWXmlPositionSource& where);
    void StartItem(const XmlElement& element);
    void StartBodyPage(const XmlElement& element);
    void StartFootnote(const XmlElement& element);
    void CloseItem(qint64 end);
    void CloseFootnote(qint64 end);
    int32_t BodySection() const { return static_cast<int32_t>(m_tables.sections.size()) - 1; }
    int32_t FootnoteSection() const { return static_cast<int32_t>(m_tables.footnoteSectionFirst.size()) - 1; }

    BookXmlTables& m_tables;
    QString m_path;
    State m_state = State::Header;
    bool m_bookRead = false;
    // Depth of the open "style" element (0: none) and its text.
    int m_styleDepth = 0;
    QString m_styleText;
    // Byte offsets of the open item's and footnote's start tags (-1: none).
    qint64 m_openItem = -1;
    qint64 m_openFootnote = -1;
    // Offset of the first page marker before the next footnote (-1: none).
    qint64 m_footnoteLead = -1;
    QString m_footnotePage;
    // Entries of the table of contents that can still receive children, by
    // rising level; the bottom is entry 0.
    QList<int32_t> m_tocAncestors;
    QString m_error;
};
