#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The PDF decoration module's one entry point, VeskDecoratePdf: lays over
// each sheet of `content` the page of `bands` for it, `bands` being given
// the page number each sheet's header shows (the label of the first book
// page beginning on it, read from the page marks, which are removed; where
// none begins the page running on; before any mark the sheet's count).
// `markLabel` gives a link address's page label, empty for other links.
// False with `error` set when a PDF cannot be read or written.
using DecorationBands = std::function<QByteArray(const QStringList& sheetNumbers)>;
using DecoratePdfEntry = bool (*)(const QByteArray& content, const std::function<QString(const QString&)>& markLabel,
                                  const DecorationBands& bands, QByteArray& decorated, QString& error);
constexpr char kDecoratePdfEntry[] = "VeskDecoratePdf";
// The module's file, without its suffix, in the folder of the program.
constexpr char kPdfDecorationModule[] = "VeskPdfDecoration";
