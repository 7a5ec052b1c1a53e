#pragma once

#include "styles/CSSModel.h"

#include <QByteArray>
#include <QStringList>

// Reads a style sheet as the editor does: the parser's own recovery first;
// when it recovers nothing at all, each rule is read on its own so that one
// broken rule does not lose the others. Returns the selector text of every
// rule that did not make it into the model.
QStringList LoadCssRecovering(const QByteArray& text, CSSModel& model);
