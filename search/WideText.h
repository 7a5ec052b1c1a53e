#pragma once

#include <QString>

#include <string>

// The search library's text is wchar_t (UTF-32 here); the program's is UTF-16.
namespace vesk {

inline std::wstring ToWide(const QString& text)
{
    return text.toStdWString();
}

inline QString FromWide(const wchar_t* text, qsizetype length = -1)
{
    return text ? QString::fromWCharArray(text, length) : QString();
}

} // namespace vesk
