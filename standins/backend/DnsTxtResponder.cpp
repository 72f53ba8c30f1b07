/*
 * Builds the bytes of a DNS answer from the bytes of a query. answer() checks the header, lets
 * c-ares decode the question's name, chooses between a name error, an empty answer and records,
 * and then writes the message front to back. Record texts pass through txtData(), which packs them
 * into length-prefixed strings. Name, records, chunk size and mode are set beforehand, and
 * answering changes none of them.
 */
#include "DnsTxtResponder.h"

#include <ares.h>

namespace fw::standin {

namespace {

constexpr int kHeaderSize = 12;
constexpr quint16 kTypeTxt = 16;
constexpr quint16 kClassIn = 1;
constexpr quint32 kTtlSeconds = 60;
constexpr quint16 kFlagResponse = 0x8000;
constexpr quint16 kFlagAuthoritative = 0x0400;
constexpr quint16 kFlagTruncated = 0x0200;
constexpr quint16 kFlagRecursionDesired = 0x0100;
constexpr quint16 kFlagRecursionAvailable = 0x0080;
constexpr quint16 kOpcodeMask = 0x7800;
constexpr quint16 kRcodeNxDomain = 3;
// A compression pointer to the question's name, which always starts right after the header.
constexpr quint16 kPointerToQuestionName = 0xC000 | kHeaderSize;

quint16 read16(const QByteArray& data, qsizetype at)
{
    // Where char is signed, a byte such as 0x85 would widen to a negative number and spoil the
    // result without the casts. The caller makes sure that both bytes exist.
    return quint16((quint8(data.at(at)) << 8) | quint8(data.at(at + 1)));
}

void append16(QByteArray& out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xff));
}

void append32(QByteArray& out, quint32 value)
{
    append16(out, quint16(value >> 16));
    append16(out, quint16(value & 0xffff));
}

QString canonicalName(QString name)
{
    // DNS names ignore case and a final dot only marks the root, so "Example.COM." and
    // "example.com" have to compare equal.
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name.toLower();
}

} // namespace

std::optional<DnsTxtResponder::Mode> DnsTxtResponder::modeFromText(const QString& text)
{
    if (text == QLatin1String("answer"))
        return Mode::Answer;
    if (text == QLatin1String("empty"))
        return Mode::Empty;
    if (text == QLatin1String("nxdomain"))
        return Mode::NxDomain;
    if (text == QLatin1String("truncated"))
        return Mode::Truncated;
    return std::nullopt;
}

QByteArray DnsTxtResponder::txtData(const QString& record) const
{
    const QByteArray bytes = record.toUtf8();
    QByteArray data;
    qsizetype at = 0;
    // Runs at least once, so an empty record still gives one string of length zero. The chunk size
    // has to be 1 to 255, because the length is a single byte and a step of zero would not
    // advance. With 255, a record of 300 bytes becomes strings of 255 and 45 bytes, 302 with their
    // lengths.
    do {
        const QByteArray piece = bytes.mid(at, m_chunk);
        data.append(char(piece.size()));
        data.append(piece);
        at += piece.size();
    } while (at < bytes.size());
    return data;
}

std::optional<QByteArray> DnsTxtResponder::answer(const QByteArray& query) const
{
    if (query.size() < kHeaderSize)
        return std::nullopt;
    const quint16 flags = read16(query, 2);
    if ((flags & kFlagResponse) || read16(query, 4) != 1)
        return std::nullopt;

    char* decoded = nullptr;
    long encodedLength = 0;
    const auto* base = reinterpret_cast<const unsigned char*>(query.constData());
    if (ares_expand_name(base + kHeaderSize, base, int(query.size()), &decoded, &encodedLength) !=
        ARES_SUCCESS)
        return std::nullopt;
    const QString name = QString::fromUtf8(decoded);
    ares_free_string(decoded);
    // The 4 bytes after the name are type and class. A name encoded in 13 bytes ends the question
    // at 12 + 13 + 4 = 29, and a shorter query is refused before those fields are read.
    const qsizetype questionEnd = kHeaderSize + encodedLength + 4;
    if (questionEnd > query.size())
        return std::nullopt;
    const quint16 type = read16(query, questionEnd - 4);
    const quint16 klass = read16(query, questionEnd - 2);

    const bool known = canonicalName(name) == canonicalName(m_name);
    const bool nxdomain = !known || m_mode == Mode::NxDomain;
    const bool truncated = !nxdomain && m_mode == Mode::Truncated;
    QList<QByteArray> answers;
    if (!nxdomain && (m_mode == Mode::Answer || truncated) && type == kTypeTxt && klass == kClassIn) {
        const QStringList records = truncated ? m_records.mid(0, 1) : m_records;
        for (const QString& record : records) {
            // RDATA has a 16-bit length; a record that does not fit is left out rather than cut.
            const QByteArray data = txtData(record);
            if (data.size() <= 0xffff)
                answers.append(data);
        }
    }

    QByteArray out;
    append16(out, read16(query, 0));
    // Opcode and recursion-desired bit are echoed from the query: flags of 0x0100 are answered
    // with 0x8580, or with 0x8583 for an unknown name.
    append16(out, quint16(kFlagResponse | (flags & kOpcodeMask) | kFlagAuthoritative |
                          (truncated ? kFlagTruncated : 0) | (flags & kFlagRecursionDesired) |
                          kFlagRecursionAvailable | (nxdomain ? kRcodeNxDomain : 0)));
    append16(out, 1);
    append16(out, quint16(answers.size()));
    append16(out, 0);
    append16(out, 0);
    // The question has to follow the header directly, since the records below name themselves by a
    // pointer to offset 12.
    out.append(query.mid(kHeaderSize, questionEnd - kHeaderSize));
    for (const QByteArray& data : answers) {
        append16(out, kPointerToQuestionName);
        append16(out, kTypeTxt);
        append16(out, kClassIn);
        append32(out, kTtlSeconds);
        append16(out, quint16(data.size()));
        out.append(data);
    }
    return out;
}

} // namespace fw::standin
