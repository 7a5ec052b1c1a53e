#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <span>

// One attribute of an element as the reader delivers it (entities decoded).
struct XmlAttribute {
    QString name;
    QString value;
};

// An element event of the XML reader: the element's name, its nesting depth
// (the outermost element has depth 1), its attributes (start events only;
// the reader's own, valid during the event) and the byte offset of its tag's
// "<" in the parsed text.
struct XmlElement {
    QString name;
    int depth = 0;
    std::span<const XmlAttribute> attributes;
    qint64 byteOffset = 0;

    const XmlAttribute* FindAttribute(QStringView attributeName) const;
    // The attribute's value; empty when the element lacks it.
    QString Attribute(QStringView attributeName) const;
};

// A place in the parsed text; line and column both count from 1.
struct XmlTextPosition {
    int line = 0;
    int column = 0;
};

// Gives the place of the event being delivered. Counting lines takes a pass
// over the text read so far, so the reader does it only when asked.
class IWXmlPositionSource {
public:
    virtual XmlTextPosition CurrentPosition() const = 0;
    virtual ~IWXmlPositionSource() = default;
};

// Receives the events of CXmlParserImpl in document order.
class IWXmlElementHandler {
public:
    // where gives the start tag's line and column during this call.
    virtual void OnStartElement(const XmlElement& element, const IWXmlPositionSource& where) = 0;
    // A run of character data (UTF-8) between two tags, valid during the call;
    // runs made only of white space are never delivered.
    virtual void OnCharacters(QByteArrayView utf8, int depth) = 0;
    virtual void OnEndElement(const XmlElement& element) = 0;
    // The text is not well-formed: the parse ends after this call.
    virtual void OnError(int line, int column, const QString& message, int errorCode) = 0;
    // Asked after each start event; true ends the parse.
    virtual bool StopRequested() = 0;
    // Asked after each start and end event: false skips the character data
    // up to the next tag, which spares gathering text nobody reads.
    virtual bool WantsCharacters() const { return true; }
    virtual ~IWXmlElementHandler() = default;
};
