#include "search/IndexSearcherCache.h"

#include "search/IndexManifest.h"

#include <QFile>

#include <chrono>
#include <optional>

namespace vesk {

namespace {

// Every commit of the index writes a new segments file into the folder, so
// the folder's modification time changes with the index.
std::optional<std::filesystem::file_time_type> FolderStamp(const QString& folder)
{
    std::error_code error;
    const auto stamp = std::filesystem::last_write_time(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (error)
        return std::nullopt;
    return stamp;
}

// File times are coarse: a change within this long of a stamp may keep it.
constexpr std::chrono::seconds kStampGrain{1};

} // namespace

IndexSearcherCache::IndexSearcherCache() = default;

IndexSearcherCache::~IndexSearcherCache()
{
    Close();
}

bool IndexSearcherCache::IsCurrent(const QString& folder)
{
    if (!m_searcher || folder != m_folder)
        return false;
    const auto stamp = FolderStamp(folder);
    if (!stamp)
        return false;
    if (*stamp == m_stamp && m_stampSettled)
        return true;
    return ReaderIsCurrent(*stamp);
}

bool IndexSearcherCache::ReaderIsCurrent(std::filesystem::file_time_type stamp)
{
    bool current = false;
    try {
        current = m_searcher->getReader()->isCurrent();
    } catch (CLuceneError&) {
        return false;
    }
    if (current) {
        m_stamp = stamp;
        m_stampSettled = std::filesystem::file_time_type::clock::now() - stamp > kStampGrain;
    }
    return current;
}

CL_NS(search)::IndexSearcher& IndexSearcherCache::Searcher(const QString& folder)
{
    if (!IsCurrent(folder)) {
        Close();
        // A damaged file may crash the search library: the files are
        // checked before it reads them.
        if (const QString damage = IndexManifest::Damage(folder); !damage.isEmpty())
            throw CLuceneError(CL_ERR_CorruptIndex, damage.toUtf8().constData(), false);
        const QByteArray path = QFile::encodeName(folder);
        m_directory = std::make_unique<MappedIndexDirectory>(path.constData());
        m_reader.reset(CL_NS(index)::IndexReader::open(m_directory.get(), false));
        m_searcher = std::make_unique<CL_NS(search)::IndexSearcher>(m_reader.get());
        m_folder = folder;
        m_stampSettled = false;
    }
    return *m_searcher;
}

void IndexSearcherCache::Close()
{
    try {
        if (m_searcher)
            m_searcher->close();
        if (m_reader)
            m_reader->close();
    } catch (CLuceneError&) {
        // The reader's files are gone; there is nothing left to release.
    }
    m_searcher.reset();
    m_reader.reset();
    m_directory.reset();
    m_folder.clear();
}

} // namespace vesk
