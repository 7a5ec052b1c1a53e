#pragma once

#include <CLucene.h>

namespace vesk {

// An index folder whose files are read through memory maps
// (MappedIndexInput) instead of the library's reads of 1 KiB each. Writing,
// listing and locking are the library's own. Not shared: its owner deletes
// it after the readers opened on it (opened without closing the folder).
class MappedIndexDirectory : public CL_NS(store)::FSDirectory {
public:
    // Throws the library's error when the path is not a folder.
    explicit MappedIndexDirectory(const char* path);

    bool openInput(const char* name, CL_NS(store)::IndexInput*& input, CLuceneError& error, int32_t bufferSize = -1) override;
    // The library's folders are kept in a table of shared folders, which
    // their close updates; this one is in no table and has nothing to
    // release before it is deleted.
    void close() override;

    const char* getObjectName() const override;
    static const char* getClassName();
};

} // namespace vesk
