/*
 * Parses lines of id and text into a hash and answers lookups from two layers: the current table,
 * if one is set, then the built-in one, which is parsed once on first use. An id found in neither
 * gives empty text.
 */
#include "base/StringTable.h"

#include <QFile>

namespace {

QString Unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end has nothing to escape and stands for itself.
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        // Both characters are consumed together, so an escaped backslash followed by "n" gives a
        // backslash and "n", not a line break.
        const QChar n = text[++i];
        switch (n.unicode()) {
        case u'r': out += u'\r'; break;
        case u'n': out += u'\n'; break;
        case u't': out += u'\t'; break;
        case u'\\': out += u'\\'; break;
        default: out += c; out += n; break;
        }
    }
    return out;
}

std::shared_ptr<const StringTable>& CurrentTable()
{
    static std::shared_ptr<const StringTable> table;
    return table;
}

} // namespace

StringTable StringTable::Parse(const QByteArray& utf8)
{
    StringTable table;
    const QString text = QString::fromUtf8(utf8);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0)
            continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        // Only the first tab separates, so the text may hold further tabs. A repeated id replaces
        // the earlier text.
        if (ok)
            table.m_texts.insert(id, Unescape(line.mid(tab + 1)));
    }
    return table;
}

const StringTable& StringTable::BuiltIn()
{
    static const StringTable table = [] {
        QFile file(QStringLiteral(":/vesk/strings/en.txt"));
        file.open(QIODevice::ReadOnly);
        return Parse(file.readAll());
    }();
    return table;
}

QString LoadString(int id)
{
    const auto& current = CurrentTable();
    // Asks for the id, not for non-empty text: an empty entry in the current table hides the
    // built-in one.
    if (current && current->Contains(id))
        return current->Text(id);
    return StringTable::BuiltIn().Text(id);
}

void SetCurrentStringTable(std::shared_ptr<const StringTable> table)
{
    CurrentTable() = std::move(table);
}
