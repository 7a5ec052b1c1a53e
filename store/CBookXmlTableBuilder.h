#pragma once

#include "store/BookXmlTables.h"
#include "store/IWXmlElementHandler.h"

#include <QByteArrayView>
#include <QString>

// Fills the tables of a book from the reader's events over the book file's
// bytes: header, items and their texts, pages, sections, table of contents
// and footnotes. Errors go to the book log.
class CBookXmlTableBuilder : public IWXmlElementHandler {
public:
    CBookXmlTableBuilder(BookXmlTables& tables, QByteArrayView bytes, QString path);

    void OnStartElement(int line, int column, const XmlElement& element) override;
    void OnCharacters(const QString& text, int depth) override;
    void OnEndElement(const XmlElement& element) override;
    void OnError(int line, int column, const QString& message, int errorCode) override;
    bool StopRequested() override;

    // "line L, column C: message" of the reader's error; empty without one.
    const QString& ErrorText() const { return m_error; }

private:
    enum class State { Header, Body, Footnotes };

    void ReadBook(const XmlElement& element);
    void ReadHeading(int line, int column, const XmlElement& element);
    void StartItem(const XmlElement& element);
    void StartBodyPage(const XmlElement& element);
    void StartFootnote(const XmlElement& element);
    QString Cut(qint64 start, qint64 end) const;
    void CloseItem(qint64 end);
    void CloseFootnote(qint64 end);
    int32_t BodySection() const { return static_cast<int32_t>(m_tables.sections.size()) - 1; }
    int32_t FootnoteSection() const { return static_cast<int32_t>(m_tables.footnoteSectionFirst.size()) - 1; }

    BookXmlTables& m_tables;
    QByteArrayView m_bytes;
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
