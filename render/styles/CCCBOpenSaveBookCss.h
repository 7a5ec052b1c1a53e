#pragma once

#include "base/ICCallback.h"

#include <QString>

#include <cstdint>
#include <functional>

// The style editor's load/save callback for the own style of the book in
// the active book window: (css, save, ignored index, flag). Without a
// catalogue book it returns false and changes nothing. Otherwise the flag is
// set (a book style has no built-in copy to fall back to); open loads the
// book's Style property, decoded; save stores css XML-escaped, as the
// catalogue keeps it, and reports a failed write.
class CCCBOpenSaveBookCss : public ICCallback4<bool, QString&, bool, int&, bool&> {
public:
    // activeBookId gives the catalogue BookId of the active book window,
    // 0 when there is none or its book is not in the catalogue.
    explicit CCCBOpenSaveBookCss(std::function<int32_t()> activeBookId) : m_activeBookId(std::move(activeBookId)) {}
    bool Call(QString& css, bool save, int& index, bool& flag) override;

private:
    std::function<int32_t()> m_activeBookId;
};
