#include "render/engine/InlinedPage.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace {

struct Element {
    QRegularExpression tag;
    QByteArray open;
    QByteArray close;
};

// Replaces each match of `element.tag` by the named file's text inside
// the element; the texts put in go to `inlined`.
QByteArray InlineEach(const QByteArray& page, const Element& element, const CCInlinedPage::Reader& read,
                      QList<QByteArray>* inlined)
{
    const QString text = QString::fromUtf8(page);
    QByteArray out;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& m : element.tag.globalMatch(text)) {
        const QByteArray body = read(m.captured(1));
        if (body.isEmpty() || body.toLower().contains(element.close))
            continue;
        out += text.mid(done, m.capturedStart() - done).toUtf8() + element.open + body + element.close + '>';
        done = m.capturedEnd();
        if (inlined)
            inlined->append(body);
    }
    return out + text.mid(done).toUtf8();
}

} // namespace

QByteArray CCInlinedPage::HashSource(const QByteArray& script)
{
    return "'sha256-" + QCryptographicHash::hash(script, QCryptographicHash::Sha256).toBase64() + "'";
}

QByteArray CCInlinedPage::Inline(const QByteArray& page, const Reader& read)
{
    static const Element style{ QRegularExpression(QStringLiteral(
                                    R"re(<link rel="stylesheet" href="([A-Za-z0-9_-]+\.css)">)re")),
                                "<style>", "</style" };
    static const Element script{ QRegularExpression(QStringLiteral(
                                     R"re(<script src="([A-Za-z0-9_-]+\.js)"></script>)re")),
                                 "<script>", "</script" };
    QList<QByteArray> scripts;
    QByteArray out = InlineEach(InlineEach(page, style, read, nullptr), script, read, &scripts);
    if (scripts.isEmpty())
        return out;
    // The scripts now in the page are allowed by their hashes; none is
    // fetched any more, so no script address is allowed.
    QByteArray sources;
    for (const QByteArray& body : scripts)
        sources += ' ' + HashSource(body);
    static const QRegularExpression scriptSrc(QStringLiteral(R"(script-src[^;"]*)"));
    QString text = QString::fromUtf8(out);
    text.replace(scriptSrc, QStringLiteral("script-src") + QString::fromUtf8(sources));
    return text.toUtf8();
}
