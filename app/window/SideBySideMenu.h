#pragma once

class CVeskLib3View;
class QMenu;

// Fills the menu of the ribbon's "Side by Side" button for a book window:
// one entry per aligned book (its work's title; the one shown is checked),
// then "Close Side by Side". Without a window or aligned books the menu
// holds only the closing entry, disabled.
void FillSideBySideMenu(QMenu& menu, CVeskLib3View* view, int uiLangId);
