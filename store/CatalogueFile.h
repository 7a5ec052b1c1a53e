#pragma once

// Opens the catalogue file of the data paths: a missing file is created with
// the schema; an existing one is opened as it is. Then the creator caches are
// filled. Returns 0 on success and 1 when the file cannot be used as a
// catalogue (it cannot be opened or created, is not a database, or is locked).
int OpenCatalogue();

// Closes the connection and empties the creator caches.
void CloseCatalogue();

// The engine's result code of the last failed OpenCatalogue, 0 after a success.
int CatalogueOpenError();

// The engine's text for a result code.
const char* CatalogueErrorText(int code);
