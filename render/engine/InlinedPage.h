#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// A page with the style sheets and scripts it names put into the page
// itself, so that loading it asks for no further file. The page's
// Content-Security-Policy then allows exactly those scripts, by the
// sha256 hashes of their text, and no script file.
class CCInlinedPage {
public:
    // The text of a file the page names, empty when there is none.
    using Reader = std::function<QByteArray(const QString& name)>;

    // `page` with each `<link rel="stylesheet" href="NAME">` and
    // `<script src="NAME"></script>` replaced by the file's text. A file
    // that cannot be read, or whose text would end its element early, keeps
    // its tag.
    static QByteArray Inline(const QByteArray& page, const Reader& read);
    // The CSP source for a script whose text is `script`: 'sha256-…'.
    static QByteArray HashSource(const QByteArray& script);
};
