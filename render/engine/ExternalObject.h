#pragma once

#include <QObject>

#include <functional>

// The object the page scripts reach as window.external. It offers the
// footnote call-back only.
class CCExternalObject : public QObject {
    Q_OBJECT
public:
    using FootnoteHandler = std::function<void(int kind, int id, int x, int y)>;

    explicit CCExternalObject(FootnoteHandler handler, QObject* parent = nullptr)
        : QObject(parent), m_handler(std::move(handler)) {}

    Q_INVOKABLE void OnFootnote(int kind, int id, int x, int y)
    {
        if (m_handler)
            m_handler(kind, id, x, y);
    }

private:
    FootnoteHandler m_handler;
};
