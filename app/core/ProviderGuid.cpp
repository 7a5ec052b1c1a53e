#include "app/core/ProviderGuid.h"

#include "store/ICBookDP.h"

QUuid ProviderGuid(ICBookDP* provider)
{
    if (!provider)
        return {};
    // The properties come by value: the view must look at a string that lives on.
    const QString guid = provider->GetBookProperties().Guid;
    QStringView text = guid;
    while (text.startsWith(u'{') || text.startsWith(u'}'))
        text = text.mid(1);
    while (text.endsWith(u'{') || text.endsWith(u'}'))
        text.chop(1);
    return QUuid::fromString(text);
}
