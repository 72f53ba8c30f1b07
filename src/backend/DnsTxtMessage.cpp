#include "backend/DnsTxtMessage.h"

#include "base/StrictUtf8.h"

#include <ares.h>
#include <arpa/nameser.h>

namespace fw {

namespace {

constexpr unsigned short kQueryId = 0;
constexpr int kRecursionDesired = 1;
// No EDNS record: the answer travels over HTTP, not in a UDP datagram.
constexpr int kNoEdns = 0;
// The TC bit sits in the third byte of the header: QR, four opcode bits, AA, TC, RD.
constexpr int kFlagsByte = 2;
constexpr char kTruncatedBit = 0x02;

} // namespace

std::optional<QByteArray> DnsTxtMessage::query(const QString& name)
{
    unsigned char* buffer = nullptr;
    int length = 0;
    const QByteArray encodedName = name.toUtf8();
    if (ares_create_query(encodedName.constData(), ns_c_in, ns_t_txt, kQueryId, kRecursionDesired, &buffer,
                          &length, kNoEdns) != ARES_SUCCESS)
        return std::nullopt;
    QByteArray message(reinterpret_cast<const char*>(buffer), length);
    ares_free_string(buffer);
    return message;
}

std::optional<QStringList> DnsTxtMessage::answerTexts(const QByteArray& message)
{
    ares_txt_ext* chunks = nullptr;
    const int status = ares_parse_txt_reply_ext(reinterpret_cast<const unsigned char*>(message.constData()),
                                                int(message.size()), &chunks);
    if (status == ARES_ENODATA)
        return QStringList();
    if (status != ARES_SUCCESS)
        return std::nullopt;

    // c-ares hands out every character-string as its own chunk and marks the first one of each record.
    QList<QByteArray> records;
    for (const ares_txt_ext* chunk = chunks; chunk; chunk = chunk->next) {
        const QByteArray bytes(reinterpret_cast<const char*>(chunk->txt), qsizetype(chunk->length));
        if (chunk->record_start || records.isEmpty())
            records.append(bytes);
        else
            records.last().append(bytes);
    }
    ares_free_data(chunks);

    QStringList texts;
    for (const QByteArray& record : records) {
        if (const auto text = StrictUtf8::decode(record))
            texts.append(*text);
    }
    return texts;
}

bool DnsTxtMessage::isTruncated(const QByteArray& message)
{
    return message.size() > kFlagsByte && (message.at(kFlagsByte) & kTruncatedBit) != 0;
}

} // namespace fw
