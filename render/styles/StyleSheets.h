#pragma once

#include <QString>
#include <QStringList>

// The style slots: six classic sheets (0-5) and the night sheet (6), a dark
// page with light text. Each has a built-in sheet compiled into the program
// and may have a user copy "StyleN.css" in the data folder; the user copy
// wins when it holds any text.
constexpr int kClassicStyleSlotCount = 6;
constexpr int kNightStyleSlot = 6;
constexpr int kStyleSlotCount = 7;

// The slot whose sheet book windows use; 0 at start-up, not kept between runs.
int CurrentStyleSlot();
void SetCurrentStyleSlot(int slot);

// Path of the slot's user file.
QString UserStyleSheetPath(int slot);
// The slot's name in the style editor ("style1" ... "style6", "Night").
QString StyleSheetName(int slot);
// Every slot's name, in slot order.
QStringList StyleSheetNames();

// The built-in sheet of the slot; empty (after a message) when it is missing.
QString BuiltInStyleSheet(int slot);

// The slot's effective sheet. usedBuiltIn tells whether the built-in sheet was
// taken. A slot outside 0-6 gives empty text and usedBuiltIn false.
QString GetStyleSheet(int slot, bool& usedBuiltIn);
// Replaces the slot's user file (UTF-8). False when it cannot be written.
bool SaveStyleSheet(int slot, const QString& text);
// Deletes the slot's user file, so the slot falls back to its built-in sheet.
void DeleteStyleSheet(int slot);

// The sheet of a book window: the slot's effective sheet directly followed by
// the book's own style, stored XML-escaped (empty: no book style).
QString ComposeStyleSheet(int slot, const QString& storedBookStyle);

class ICBookDP;

// The sheet of a book window: the current slot's sheet followed by the
// book's own style (its Style property, as the catalogue or the book file
// holds it); empty without a provider.
QString ComposeViewStyle(ICBookDP* provider);
