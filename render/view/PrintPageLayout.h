#pragma once

#include <QPageLayout>

// The page every print command lays its sheets out on, the book window's
// and vesk print's alike: the one last chosen in Print Setup, kept in the
// user settings, or A4 portrait with 15 mm margins until one is chosen.
QPageLayout StoredPageLayout();
// Keeps `layout` as the page of later print commands.
void StorePageLayout(const QPageLayout& layout);
