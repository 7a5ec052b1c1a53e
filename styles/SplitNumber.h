#pragma once

#include <QString>

// A style value split into its leading number and the rest: "12px" gives
// ("12", "px"), "-1.5 em" gives ("-1.5", "em"), "larger" is not numeric.
struct SplitValue {
    bool numeric = false;
    QString number;
    QString rest;
};

// The text is trimmed; it is numeric when it starts with a digit, ".", "-"
// or "+". The number is the leading run of an optional sign, digits and at
// most one decimal point; the rest is what follows, trimmed.
SplitValue SplitNumber(const QString& text);

// A numeric text with nothing after the number.
bool IsBareNumber(const QString& text);

// The up-down arrows of a measure: the text as a number when it is a bare
// number (else 0), plus step, written as "%.010g".
QString StepNumber(const QString& text, int step);
