// libFuzzer entry: any byte string must load without crash, leak or hang, and
// the model it gives must survive being written out.
#include "styles/CssReader.h"
#include "styles/CssWriter.h"

#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t>(INT_MAX))
        return 0;
    CSSModel model;
    LoadCSS(reinterpret_cast<const char*>(data), static_cast<int>(size), model);
    const QByteArray text = WriteCSS(model);
    CSSModel again;
    LoadCSS(text.constData(), static_cast<int>(text.size()), again);
    return 0;
}
