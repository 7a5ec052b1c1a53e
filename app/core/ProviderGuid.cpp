#include "app/core/ProviderGuid.h"

#include "store/ICBookDP.h"

QUuid ProviderGuid(ICBookDP* provider)
{
    if (!provider)
        return {};
    QStringView text = provider->GetBookProperties().Guid;
    while (text.startsWith(u'{') || text.startsWith(u'}'))
        text = text.mid(1);
    while (text.endsWith(u'{') || text.endsWith(u'}'))
        text.chop(1);
    return QUuid::fromString(text);
}
