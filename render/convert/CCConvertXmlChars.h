#pragma once

#include "store/CXmlParserImpl.h"
#include "store/IWXmlElementHandler.h"

#include <QString>

// Decodes the character and entity references of a plain text stored
// XML-escaped (a title, a hit text, a book style) by reading it as character
// data and keeping only that. Markup in the text is dropped; a text that is
// not well-formed keeps the character data read before the error.
class CCConvertXmlChars : public IWXmlElementHandler {
public:
    // The process-wide decoder.
    static CCConvertXmlChars& Instance();

    // Replaces the text by its decoded form; without an XML reader the text
    // stays as it is.
    void Decode(QString& text);

    void OnStartElement(const XmlElement& element, const IWXmlPositionSource& where) override;
    void OnCharacters(QByteArrayView utf8, int depth) override;
    void OnEndElement(const XmlElement& element) override;
    void OnError(int line, int column, const QString& message, int errorCode) override;
    bool StopRequested() override;

private:
    CCConvertXmlChars();

    CXmlParserImpl m_reader;
    QString m_decoded;
};

// CCConvertXmlChars::Instance().Decode on a copy of the text.
QString DecodeXmlChars(QString text);
