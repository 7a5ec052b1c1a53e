#pragma once

#include <QUuid>

class ICBookDP;

// The book GUID of a provider: its GUID text without the braces at either
// end, parsed; the null GUID for no provider or a text that does not parse.
QUuid ProviderGuid(ICBookDP* provider);
