#pragma once

#include <CLucene.h>

#include <cstdint>
#include <memory>

namespace vesk {

// A file of the index read from a read-only memory map: reads are copies out
// of the page cache, with no system call and no buffer of its own. Index
// files are written once and never changed in place, so the map stays valid
// for as long as the reader keeps the file open (also once it is deleted).
// Clones share the map.
class MappedIndexInput : public CL_NS(store)::IndexInput {
public:
    // Maps the file; false with the error set when it cannot be opened or
    // mapped.
    static bool Open(const char* path, CL_NS(store)::IndexInput*& input, CLuceneError& error);

    CL_NS(store)::IndexInput* clone() const override;
    uint8_t readByte() override;
    void readBytes(uint8_t* bytes, int32_t length) override;
    void readBytes(uint8_t* bytes, int32_t length, bool useBuffer) override;
    int32_t readVInt() override;
    void close() override;
    int64_t getFilePointer() const override;
    void seek(int64_t position) override;
    int64_t length() const override;
    const char* getDirectoryType() const override;
    const char* getObjectName() const override;
    static const char* getClassName();

private:
    struct Map;
    explicit MappedIndexInput(std::shared_ptr<const Map> map);
    MappedIndexInput(const MappedIndexInput& other);

    std::shared_ptr<const Map> m_map;
    const uint8_t* m_data = nullptr;
    int64_t m_size = 0;
    int64_t m_position = 0;
};

} // namespace vesk
