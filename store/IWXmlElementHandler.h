#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// One attribute of an element as the reader delivers it (entities decoded).
struct XmlAttribute {
    QString name;
    QString value;
};

// An element event of the XML reader: the element's name, its nesting depth
// (the outermost element has depth 1), its attributes (start events only) and
// the byte offset of its tag's "<" in the parsed text.
struct XmlElement {
    QString name;
    int depth = 0;
    QList<XmlAttribute> attributes;
    qint64 byteOffset = 0;

    const XmlAttribute* FindAttribute(QStringView attributeName) const;
    // The attribute's value; empty when the element lacks it.
    QString Attribute(QStringView attributeName) const;
};

// Receives the events of CXmlParserImpl in document order.
class IWXmlElementHandler {
public:
    virtual void OnStartElement(int line, int column, const XmlElement& element) = 0;
    // A run of character data between two tags; runs made only of white space
    // are never delivered.
    virtual void OnCharacters(const QString& text, int depth) = 0;
    virtual void OnEndElement(const XmlElement& element) = 0;
    // The text is not well-formed: the parse ends after this call.
    virtual void OnError(int line, int column, const QString& message, int errorCode) = 0;
    // Asked after each start event; true ends the parse.
    virtual bool StopRequested() = 0;
    virtual ~IWXmlElementHandler() = default;
};
