/*
 * Lets the library set up the index folder and hands each file opened for reading to
 * MappedIndexInput.
 */
#include "search/MappedIndexDirectory.h"

#include "search/MappedIndexInput.h"

#include <string>

namespace vesk {

MappedIndexDirectory::MappedIndexDirectory(const char* path)
{
    init(path);
}

// The buffer size is ignored, because a map needs no buffer; failure is reported through the
// result and the error.
bool MappedIndexDirectory::openInput(const char* name, CL_NS(store)::IndexInput*& input, CLuceneError& error, int32_t)
{
    const std::string path = std::string(getDirName()) + '/' + name;
    return MappedIndexInput::Open(path.c_str(), input, error);
}

void MappedIndexDirectory::close()
{
}

const char* MappedIndexDirectory::getObjectName() const
{
    return getClassName();
}

const char* MappedIndexDirectory::getClassName()
{
    return "MappedIndexDirectory";
}

} // namespace vesk
