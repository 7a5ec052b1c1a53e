#pragma once

class QMimeData;
struct SentSelection;

// The clipboard's data for a selection: the HTML document and the plain text.
QMimeData* SelectionMimeData(const SentSelection& selection);
// Replaces the clipboard's content with the selection.
void PutSelectionOnClipboard(const SentSelection& selection);
