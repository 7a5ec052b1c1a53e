#pragma once

#include <QString>

struct SentSelection;

// The word processor the "New document" target sends selections to.
class ICWordProcessor {
public:
    virtual ~ICWordProcessor() = default;
    // The word processor can be started on this machine.
    virtual bool IsInstalled() const = 0;
    // Opens a new document in the word processor holding the selection;
    // false (with `error` saying why) when it could not be started.
    virtual bool OpenNewDocument(const SentSelection& selection, QString& error) = 0;
};
