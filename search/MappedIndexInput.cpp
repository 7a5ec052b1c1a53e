/*
 * Maps a whole file when it is opened and then serves reads by copying from memory at a position
 * each input keeps for itself. Clones share the map by reference count, and the last one to let go
 * unmaps it. Opening reports failure by its result and the error object, while later calls throw
 * the library's I/O error.
 */
#include "search/MappedIndexInput.h"

#include "search/MappedIndexDirectory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace vesk {

// The address stays null for an empty file or a failed mapping, and then there is nothing to
// unmap.
struct MappedIndexInput::Map {
    void* address = nullptr;
    size_t size = 0;
    ~Map()
    {
        if (address)
            munmap(address, size);
    }
};

namespace {

[[noreturn]] void ThrowPastEnd()
{
    _CLTHROWA(CL_ERR_IO, "read past EOF");
}

} // namespace

bool MappedIndexInput::Open(const char* path, CL_NS(store)::IndexInput*& input, CLuceneError& error)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, as building the message may change errno.
        const int cause = errno;
        error.set(CL_ERR_IO, cause == ENOENT ? "File does not exist" : (std::string("Could not open file: ") + std::strerror(cause)).c_str());
        return false;
    }
    struct stat status {};
    auto map = std::make_shared<Map>();
    bool mapped = fstat(fd, &status) == 0;
    // mmap refuses a length of zero, so an empty file is opened without a map and simply has no
    // bytes to read.
    if (mapped && status.st_size > 0) {
        map->size = static_cast<size_t>(status.st_size);
        map->address = mmap(nullptr, map->size, PROT_READ, MAP_SHARED, fd, 0);
        if (map->address == MAP_FAILED) {
            // MAP_FAILED is not null; left in place, the destructor would try to unmap it.
            map->address = nullptr;
            mapped = false;
        }
    }
    // Saved before close, which may overwrite it. The map outlives the descriptor.
    const int cause = errno;
    ::close(fd);
    if (!mapped) {
        error.set(CL_ERR_IO, (std::string("Could not map file: ") + std::strerror(cause)).c_str());
        return false;
    }
    input = new MappedIndexInput(std::move(map));
    return true;
}

// The data and size are read from m_map, not from the parameter, which is empty after the move;
// this relies on m_map being declared first.
MappedIndexInput::MappedIndexInput(std::shared_ptr<const Map> map)
    : m_map(std::move(map))
    , m_data(static_cast<const uint8_t*>(m_map->address))
    , m_size(static_cast<int64_t>(m_map->size))
{
}

// The copy starts at the other's position and moves on its own from there.
MappedIndexInput::MappedIndexInput(const MappedIndexInput& other)
    : CL_NS(store)::IndexInput(other)
    , m_map(other.m_map)
    , m_data(other.m_data)
    , m_size(other.m_size)
    , m_position(other.m_position)
{
}

CL_NS(store)::IndexInput* MappedIndexInput::clone() const
{
    if (!m_map)
        _CLTHROWA(CL_ERR_IO, "the file is closed");
    return new MappedIndexInput(*this);
}

uint8_t MappedIndexInput::readByte()
{
    if (m_position >= m_size)
        ThrowPastEnd();
    return m_data[m_position++];
}

void MappedIndexInput::readBytes(uint8_t* bytes, int32_t length)
{
    // Compares with what is left: at position 90 of 100, a length of 10 passes and 11 throws
    // before anything is copied.
    if (length < 0 || length > m_size - m_position)
        ThrowPastEnd();
    if (length > 0)
        std::memcpy(bytes, m_data + m_position, static_cast<size_t>(length));
    m_position += length;
}

void MappedIndexInput::readBytes(uint8_t* bytes, int32_t length, bool)
{
    readBytes(bytes, length);
}

int32_t MappedIndexInput::readVInt()
{
    // Seven bits a byte, lowest first, the high bit set on every byte but the
    // last.
    uint32_t value = 0;
    // At most five bytes, with shifts 0 to 28. The bytes 0xAC 0x02 give 44 + (2 << 7) = 300; a
    // fifth byte with its high bit set ends in the error below.
    for (int shift = 0; shift < 35; shift += 7) {
        const uint8_t byte = readByte();
        value |= static_cast<uint32_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return static_cast<int32_t>(value);
    }
    _CLTHROWA(CL_ERR_IO, "malformed variable-length number");
}

// Gives up only this input's share, so clones can read on. The zero size makes later reads of a
// byte throw before they touch the null data.
void MappedIndexInput::close()
{
    m_map.reset();
    m_data = nullptr;
    m_size = 0;
    m_position = 0;
}

int64_t MappedIndexInput::getFilePointer() const
{
    return m_position;
}

void MappedIndexInput::seek(int64_t position)
{
    // The end itself is a valid position; only a read from there fails.
    if (position < 0 || position > m_size)
        _CLTHROWA(CL_ERR_IO, "seek past EOF");
    m_position = position;
}

int64_t MappedIndexInput::length() const
{
    return m_size;
}

const char* MappedIndexInput::getDirectoryType() const
{
    return MappedIndexDirectory::getClassName();
}

const char* MappedIndexInput::getObjectName() const
{
    return getClassName();
}

const char* MappedIndexInput::getClassName()
{
    return "MappedIndexInput";
}

} // namespace vesk
