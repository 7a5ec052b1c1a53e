#pragma once

#include "store/CCBookDP_XML.h"

#include <QString>

#include <memory>

class ICBookDP;

namespace cli {

// Opens a book file or says why it cannot (the exit code in `status`).
std::shared_ptr<CCBookDP_XML> OpenBookFile(const QString& path, int& status);
// A book given on the command line: a book XML file, or the number of a
// book in the library's catalogue (which is opened for it).
std::shared_ptr<ICBookDP> OpenBookSource(const QString& source, int& status);

} // namespace cli
