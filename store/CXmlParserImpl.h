#pragma once

#include "store/IWXmlElementHandler.h"
#include "store/XmlNameCache.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

struct XML_ParserStruct;

// Event-driven reader over expat for UTF-8 text. It counts the nesting depth,
// joins the character data between two tags into one run (expat splits it at
// line ends and references) and drops runs made only of white space, gives the
// byte offset of every tag, and reports the first error with its line and
// column (both from 1). Documents that declare entities are refused. One
// reader serves any number of parses. Lines and columns of start tags are
// counted only for handlers that ask for them. A reader takes over the expat
// parser, input buffer included, that its thread's last reader left.
class CXmlParserImpl : public IWXmlPositionSource {
public:
    explicit CXmlParserImpl(IWXmlElementHandler* handler);
    ~CXmlParserImpl() override;
    CXmlParserImpl(const CXmlParserImpl&) = delete;
    CXmlParserImpl& operator=(const CXmlParserImpl&) = delete;

    // False when expat could not create its parser; every parse then fails.
    bool IsAvailable() const { return m_parser != nullptr; }

    // Parses one whole document. True when it was read to its end without an
    // error and without a stop request.
    bool Parse(QByteArrayView utf8);
    // Parses a run of elements and text that need not share one root element
    // (an item cut from a book file, say). Depths, offsets and positions are
    // those of the text itself: its top-level elements have depth 1.
    bool ParseFragment(QByteArrayView utf8);

    // The place of the event being delivered.
    XmlTextPosition CurrentPosition() const override;

private:
    struct ParserDeleter {
        void operator()(XML_ParserStruct* parser) const;
    };

    static void StartHandler(void* self, const char* name, const char** attributes);
    static void EndHandler(void* self, const char* name);
    static void CharacterHandler(void* self, const char* text, int length);
    static void EntityDeclHandler(void* self, const char* name, int isParameterEntity, const char* value,
        int valueLength, const char* base, const char* systemId, const char* publicId, const char* notation);
    static void SkippedEntityHandler(void* self, const char* name, int isParameterEntity);

    // Parses the text whose first prefixLength bytes open the fragment wrapper.
    bool Run(QByteArrayView text, int prefixLength);
    bool Feed(QByteArrayView bytes, bool isFinal);
    void Reset();
    void FlushCharacters();
    // Passes character data on only while the handler wants it.
    void FollowCharacterWish();
    void ReportError();
    // Ends the parse with an error of the given text.
    void Refuse(const QString& message);
    qint64 ByteOffset() const;
    bool IsWrapper() const { return m_prefixLength > 0 && m_depth == 1; }
    int ReportedDepth() const { return m_prefixLength > 0 ? m_depth - 1 : m_depth; }

    IWXmlElementHandler* m_handler;
    std::unique_ptr<XML_ParserStruct, ParserDeleter> m_parser;
    // The longest text given to expat in one call: its input buffer is as large.
    qsizetype m_longestFeed = 0;
    int m_depth = 0;
    // Length of the synthetic start tag around a fragment (0 for a document).
    int m_prefixLength = 0;
    bool m_stopped = false;
    // Why the parse was refused (empty: not refused).
    QString m_refusal;
    QByteArray m_characters;
    XmlElement m_element;
    // The attributes of the start tag being delivered; entries are reused
    // from tag to tag, so their strings keep their memory.
    QList<XmlAttribute> m_attributes;
    XmlNameCache m_names;
};
