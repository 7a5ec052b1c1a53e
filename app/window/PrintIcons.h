#pragma once

#include <QIcon>

// Icons for Print and Print Preview, drawn in code: the style has none, and
// an icon theme may be missing. Both follow the given palette's text colour.
QIcon PrintIcon(const QPalette& palette);
QIcon PrintPreviewIcon(const QPalette& palette);
