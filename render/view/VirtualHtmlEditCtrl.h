#pragma once

#include "render/view/VirtualHtmlEditBase.h"

// The paged view as a child control of another window (the copy control of
// a book window, previews).
class CCVirtualHtmlEditCtrl : public CCVirtualHtmlEditBase {
    Q_OBJECT
public:
    using CCVirtualHtmlEditBase::CCVirtualHtmlEditBase;
};
