#pragma once

#include <QString>

// Opens the catalogue file of the data paths: a missing, empty or
// zero-length file is given the schema; an existing catalogue is opened as it
// is. Then the creator caches are filled. Returns 0 on success and 1 when the
// file cannot be used as a catalogue: it cannot be opened or created, is not
// a database, is a database of another program, or stays locked by another
// program (CatalogueOpenProblem says which). With `createSchema` false an
// empty file is left as it is and cannot be used.
int OpenCatalogue(bool createSchema = true);

// Closes the connection and empties the creator caches.
void CloseCatalogue();

// The engine's result code of the last failed OpenCatalogue, 0 after a success.
int CatalogueOpenError();

// What kept the last OpenCatalogue from opening the file, in words for the
// user; empty after a success.
QString CatalogueOpenProblem();
