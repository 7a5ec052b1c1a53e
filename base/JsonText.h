#pragma once

#include <QByteArray>
#include <QStringView>

// Appends text to UTF-8 JSON as a quoted string, byte for byte as
// QJsonDocument writes it: quote, backslash and control characters escaped
// (\b \f \n \r \t, the others as \u00xx), a surrogate without its partner as
// \uxxxx, everything else as UTF-8. For output too long to build as
// QJsonObjects first.
void AppendJsonString(QByteArray& json, QStringView text);
