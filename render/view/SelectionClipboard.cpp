#include "render/view/SelectionClipboard.h"

#include "render/send/SentSelection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QMimeData* SelectionMimeData(const SentSelection& selection)
{
    auto* data = new QMimeData;
    // A reference chosen as plain text leaves the HTML form out, so that
    // every program pastes the text with its reference.
    if (selection.reference.isEmpty() || selection.referenceAsHtml)
        data->setHtml(SelectionHtmlDocument(selection));
    data->setText(SelectionPlainText(selection));
    return data;
}

void PutSelectionOnClipboard(const SentSelection& selection)
{
    QGuiApplication::clipboard()->setMimeData(SelectionMimeData(selection));
}
