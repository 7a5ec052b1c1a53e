#include "store/CXmlParserImpl.h"

#include <expat.h>

#include <QStringDecoder>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// Fragments are parsed inside this element, whose own events are not passed on.
constexpr char kFragmentOpen[] = "<vesk-fragment>";
constexpr char kFragmentClose[] = "</vesk-fragment>";

// expat takes at most INT_MAX bytes per call.
constexpr qsizetype kMaxFeed = 1 << 30;

// A new expat parser allocates its tables and, on its first parse, an input
// buffer as large as the text, in memory the system hands out afresh page by
// page: opening books one after another spent a good part of its time there.
// So each thread keeps the parser of its last reader for its next one, unless
// the parser's buffer grew past this size.
constexpr qsizetype kKeptBufferLimit = qsizetype(8) << 20;

thread_local XML_Parser t_keptParser = nullptr;
// Set once the thread's kept parser is freed at the thread's end: readers
// destroyed after that (static ones) free their parsers themselves.
thread_local bool t_threadEnding = false;

struct KeptParserRelease {
    KeptParserRelease() = default;
    KeptParserRelease(const KeptParserRelease&) = delete;
    KeptParserRelease& operator=(const KeptParserRelease&) = delete;
    ~KeptParserRelease()
    {
        t_threadEnding = true;
        if (t_keptParser)
            XML_ParserFree(std::exchange(t_keptParser, nullptr));
    }
};

XML_Parser TakeKeptParser()
{
    return std::exchange(t_keptParser, nullptr);
}

// Keeps the parser for the thread's next reader, or frees it when the
// thread keeps one already or is ending.
void KeepParser(XML_Parser parser)
{
    if (t_threadEnding || t_keptParser) {
        XML_ParserFree(parser);
        return;
    }
    thread_local KeptParserRelease release;
    // Cleared of this reader's handlers and user data.
    if (XML_ParserReset(parser, "UTF-8"))
        t_keptParser = parser;
    else
        XML_ParserFree(parser);
}

bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Names mostly repeat from one event to the next: assigning the same shared
// string again would still cost two atomic counter updates.
void AssignName(QString& target, const QString& name)
{
    if (!target.isSharedWith(name))
        target = name;
}

// Decodes the NUL-terminated UTF-8 text into the string, in the string's own
// memory when it is not shared and large enough.
void AssignUtf8(QString& target, const char* utf8)
{
    const QByteArrayView bytes(utf8);
    target.resize(bytes.size());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QChar* end = decoder.appendToBuffer(target.data(), bytes);
    target.truncate(end - target.constData());
}

} // namespace

void CXmlParserImpl::ParserDeleter::operator()(XML_ParserStruct* parser) const
{
    XML_ParserFree(parser);
}

CXmlParserImpl::CXmlParserImpl(IWXmlElementHandler* handler)
    : m_handler(handler)
    , m_parser(TakeKeptParser())
{
    if (!m_parser)
        m_parser.reset(XML_ParserCreate("UTF-8"));
}

CXmlParserImpl::~CXmlParserImpl()
{
    if (m_parser && m_longestFeed <= kKeptBufferLimit)
        KeepParser(m_parser.release());
}

bool CXmlParserImpl::Parse(QByteArrayView utf8)
{
    return Run(utf8, 0);
}

bool CXmlParserImpl::ParseFragment(QByteArrayView utf8)
{
    const QByteArrayView open(kFragmentOpen);
    const QByteArrayView close(kFragmentClose);
    QByteArray wrapped;
    wrapped.reserve(open.size() + utf8.size() + close.size());
    wrapped.append(open).append(utf8).append(close);
    return Run(wrapped, static_cast<int>(open.size()));
}

void CXmlParserImpl::Reset()
{
    XML_ParserReset(m_parser.get(), "UTF-8");
    XML_SetUserData(m_parser.get(), this);
    XML_SetElementHandler(m_parser.get(), &CXmlParserImpl::StartHandler, &CXmlParserImpl::EndHandler);
    FollowCharacterWish();
    XML_SetEntityDeclHandler(m_parser.get(), &CXmlParserImpl::EntityDeclHandler);
    XML_SetSkippedEntityHandler(m_parser.get(), &CXmlParserImpl::SkippedEntityHandler);
    m_depth = 0;
    m_refusal.clear();
    m_stopped = false;
    m_characters.clear();
}

// The text goes to expat in one final call where it can: after every call
// that is not the last, expat counts the lines and columns of what it read,
// a second pass over the text that nothing needs.
bool CXmlParserImpl::Run(QByteArrayView text, int prefixLength)
{
    if (!m_parser)
        return false;
    Reset();
    m_prefixLength = prefixLength;
    bool ok = true;
    do {
        const qsizetype length = std::min(text.size(), kMaxFeed);
        ok = Feed(text.first(length), length == text.size());
        text = text.sliced(length);
    } while (ok && !text.isEmpty());
    m_prefixLength = 0;
    return ok && !m_stopped;
}

bool CXmlParserImpl::Feed(QByteArrayView bytes, bool isFinal)
{
    m_longestFeed = std::max(m_longestFeed, bytes.size());
    if (XML_Parse(m_parser.get(), bytes.data(), static_cast<int>(bytes.size()), isFinal) == XML_STATUS_OK)
        return true;
    if (!m_stopped)
        ReportError();
    return false;
}

void CXmlParserImpl::ReportError()
{
    // Character data read before the error point still counts.
    FlushCharacters();
    const XML_Error code = XML_GetErrorCode(m_parser.get());
    const XmlTextPosition position = CurrentPosition();
    const QString message = m_refusal.isEmpty() ? QString::fromUtf8(XML_ErrorString(code)) : m_refusal;
    m_handler->OnError(position.line, position.column, message, static_cast<int>(code));
}

XmlTextPosition CXmlParserImpl::CurrentPosition() const
{
    const int line = static_cast<int>(XML_GetCurrentLineNumber(m_parser.get()));
    int column = static_cast<int>(XML_GetCurrentColumnNumber(m_parser.get())) + 1;
    if (line == 1)
        column = std::max(1, column - m_prefixLength);
    return {line, column};
}

qint64 CXmlParserImpl::ByteOffset() const
{
    return std::max<qint64>(0, XML_GetCurrentByteIndex(m_parser.get()) - m_prefixLength);
}

void CXmlParserImpl::FollowCharacterWish()
{
    XML_SetCharacterDataHandler(m_parser.get(), m_handler->WantsCharacters() ? &CXmlParserImpl::CharacterHandler : nullptr);
}

void CXmlParserImpl::FlushCharacters()
{
    if (m_characters.isEmpty())
        return;
    const bool onlySpace = std::all_of(m_characters.cbegin(), m_characters.cend(), IsXmlSpace);
    if (!onlySpace)
        m_handler->OnCharacters(m_characters, ReportedDepth());
    m_characters.clear();
}

void CXmlParserImpl::StartHandler(void* self, const char* name, const char** attributes)
{
    auto* reader = static_cast<CXmlParserImpl*>(self);
    if (reader->m_stopped)
        return;
    reader->FlushCharacters();
    ++reader->m_depth;
    if (reader->IsWrapper())
        return;
    XmlElement& element = reader->m_element;
    AssignName(element.name, reader->m_names.Name(name));
    element.depth = reader->ReportedDepth();
    element.byteOffset = reader->ByteOffset();
    qsizetype count = 0;
    for (const char** pair = attributes; pair[0]; pair += 2, ++count) {
        if (count == reader->m_attributes.size())
            reader->m_attributes.emplaceBack();
        XmlAttribute& attribute = reader->m_attributes[count];
        AssignName(attribute.name, reader->m_names.Name(pair[0]));
        AssignUtf8(attribute.value, pair[1]);
    }
    element.attributes = std::span<const XmlAttribute>(reader->m_attributes.constData(), static_cast<size_t>(count));
    reader->m_handler->OnStartElement(element, *reader);
    reader->FollowCharacterWish();
    if (reader->m_handler->StopRequested()) {
        reader->m_stopped = true;
        XML_StopParser(reader->m_parser.get(), XML_FALSE);
    }
}

void CXmlParserImpl::EndHandler(void* self, const char* name)
{
    auto* reader = static_cast<CXmlParserImpl*>(self);
    if (reader->m_stopped)
        return;
    reader->FlushCharacters();
    if (!reader->IsWrapper()) {
        XmlElement& element = reader->m_element;
        AssignName(element.name, reader->m_names.Name(name));
        element.depth = reader->ReportedDepth();
        element.byteOffset = reader->ByteOffset();
        element.attributes = {};
        reader->m_handler->OnEndElement(element);
        reader->FollowCharacterWish();
    }
    --reader->m_depth;
}

void CXmlParserImpl::CharacterHandler(void* self, const char* text, int length)
{
    auto* reader = static_cast<CXmlParserImpl*>(self);
    if (!reader->m_stopped)
        reader->m_characters.append(text, length);
}

void CXmlParserImpl::Refuse(const QString& message)
{
    if (m_refusal.isEmpty())
        m_refusal = message;
    XML_StopParser(m_parser.get(), XML_FALSE);
}

// Item texts are cut from the document's bytes and read again on their own,
// where an entity of the document type is unknown: a document that declares
// entities, or uses ones it cannot define, is refused rather than cut short.
void CXmlParserImpl::EntityDeclHandler(void* self, const char* name, int isParameterEntity, const char*, int,
    const char*, const char*, const char*, const char*)
{
    static_cast<CXmlParserImpl*>(self)->Refuse(
        QStringLiteral("the document type declares the entity %1%2; declared entities are not supported")
            .arg(isParameterEntity ? QStringLiteral("%") : QString(), QString::fromUtf8(name)));
}

void CXmlParserImpl::SkippedEntityHandler(void* self, const char* name, int isParameterEntity)
{
    static_cast<CXmlParserImpl*>(self)->Refuse(
        QStringLiteral("the entity %1%2 is not defined").arg(isParameterEntity ? QStringLiteral("%") : QStringLiteral("&"), QString::fromUtf8(name)));
}
