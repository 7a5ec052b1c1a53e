#pragma once

class QTextDocument;

// Qt's HTML reader gives an element's anchor (id or name) to its first
// letter alone, as a text run of its own; a run boundary inside an Arabic
// or Farsi word stops its letters from joining. This gives the anchor to
// the rest of the run it starts, so the word stays one run.
void JoinAnchoredRuns(QTextDocument& document);
