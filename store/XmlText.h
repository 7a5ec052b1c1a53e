#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

struct XmlElement;

// Which characters EscapeXmlChars replaces by references.
enum class XmlCharSet {
    Markup, // < > " & : element names and attribute values
    Text,   // < > &   : character data
};

// A copy of the text with the characters of the set written as "&lt;",
// "&gt;", "&quot;" and "&amp;". Apostrophes are never escaped.
QString EscapeXmlChars(XmlCharSet set, QStringView text);

// name="value" (both escaped) when the element carries the attribute with
// exactly this name; empty text otherwise.
QString AttributeText(const XmlElement& element, QStringView attributeName);

// Erases every span from a "<" to the first ">" after it; a "<" without a
// ">" after it and everything behind it stay.
void StripTags(QString& text);
void StripTags(QByteArray& text);
