#pragma once

#include "render/view/VirtualHtmlEditBase.h"
#include "render/view/VirtualHtmlEditCtrl.h"

// The paged view as the view of a document window. It owns one hidden
// control, the copy control, into which a range of items is rendered for
// printing and export.
class CCVirtualHtmlEditView : public CCVirtualHtmlEditBase {
    Q_OBJECT
public:
    using CCVirtualHtmlEditBase::CCVirtualHtmlEditBase;

    // The copy control, created on first use.
    CCVirtualHtmlEditCtrl* CopyControl();

protected:
    virtual CCVirtualHtmlEditCtrl* CreateCopyControl();

private:
    CCVirtualHtmlEditCtrl* m_copyControl = nullptr;
};
