#pragma once

#include "render/send/ICWordProcessor.h"

#include <QStringList>

#include <functional>

// LibreOffice Writer as the word processor: the selection is written to an
// HTML file in a folder of its own and Writer is started on it as a new
// text document. Writer is installed when its program ("soffice") is found
// on the search path.
class CCWriterProcessor : public ICWordProcessor {
public:
    // Finds the program; an empty path means it is not installed.
    using Finder = std::function<QString()>;
    // Starts the program with the arguments without waiting for it; false
    // when it could not be started.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

    // Without arguments: the search path, a detached process, and a folder
    // in the user's runtime folder.
    explicit CCWriterProcessor(Finder finder = {}, Launcher launcher = {}, QString folder = {});

    bool IsInstalled() const override;
    bool OpenNewDocument(const SentSelection& selection, QString& error) override;

    // "soffice" on the search path.
    static QString FindOnPath();
    // The arguments that open `path` in Writer as a new text document.
    static QStringList Arguments(const QString& path);

private:
    QString WriteFile(const SentSelection& selection, QString& error) const;

    Finder m_finder;
    Launcher m_launcher;
    QString m_folder;
};
