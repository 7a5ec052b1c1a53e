#pragma once

#include <QString>

// The readable name of a style-editor property in the interface language:
// a CSS property ("font-family"), the parts the editor splits some into
// ("background-position-x"), a side ("top") or a text-decoration word
// ("underline"). A name without one is returned as it stands.
QString CssPropertyLabel(const QString& name);
