/*
 * Encodes UTF-16 text as a quoted JSON string straight into the caller's byte array. The array
 * grows once to the worst-case size, the loop writes through a raw pointer that the helpers take
 * and hand back advanced, and the array is then cut to the bytes written.
 */
#include "base/JsonText.h"

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
// The most bytes one UTF-16 unit becomes: \uxxxx.
constexpr qsizetype kMaxBytesPerUnit = 6;

char* Escaped(char* out, char16_t unit)
{
    *out++ = '\\';
    *out++ = 'u';
    // Highest four bits first: unit 0x1f gives the digits 0, 0, 1, f.
    for (int shift = 12; shift >= 0; shift -= 4)
        *out++ = kHexDigits[(unit >> shift) & 0xf];
    return out;
}

char* Pair(char* out, char letter)
{
    *out++ = '\\';
    *out++ = letter;
    return out;
}

} // namespace

void AppendJsonString(QByteArray& json, QStringView text)
{
    // Written into room for the longest result, then cut to what it took.
    const qsizetype start = json.size();
    // Two bytes for the quotes and six per unit, so 3 units reserve 20. The loop checks no bounds;
    // a branch that wrote more than six bytes per unit would overrun.
    json.resize(start + 2 + kMaxBytesPerUnit * text.size());
    // Taken after the resize, which may move the buffer.
    char* out = json.data() + start;
    *out++ = '"';
    const char16_t* unit = text.utf16();
    const char16_t* const end = unit + text.size();
    for (; unit != end; ++unit) {
        const char16_t c = *unit;
        if (c < 0x80) {
            switch (c) {
            case u'"': out = Pair(out, '"'); break;
            case u'\\': out = Pair(out, '\\'); break;
            case u'\b': out = Pair(out, 'b'); break;
            case u'\f': out = Pair(out, 'f'); break;
            case u'\n': out = Pair(out, 'n'); break;
            case u'\r': out = Pair(out, 'r'); break;
            case u'\t': out = Pair(out, 't'); break;
            default:
                if (c < 0x20)
                    out = Escaped(out, c);
                else
                    *out++ = static_cast<char>(c);
            }
        } else if (c < 0x800) {
            *out++ = static_cast<char>(0xc0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3f));
        } else if (QChar::isHighSurrogate(c) && unit + 1 != end && QChar::isLowSurrogate(unit[1])) {
            const char32_t point = QChar::surrogateToUcs4(c, unit[1]);
            // The partner is consumed here: D83D DE00 is U+1F600 and leaves as F0 9F 98 80.
            ++unit;
            *out++ = static_cast<char>(0xf0 | (point >> 18));
            *out++ = static_cast<char>(0x80 | ((point >> 12) & 0x3f));
            *out++ = static_cast<char>(0x80 | ((point >> 6) & 0x3f));
            *out++ = static_cast<char>(0x80 | (point & 0x3f));
        } else if (QChar::isSurrogate(c)) {
            out = Escaped(out, c);
        } else {
            *out++ = static_cast<char>(0xe0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            *out++ = static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    *out++ = '"';
    json.truncate(out - json.constData());
}
