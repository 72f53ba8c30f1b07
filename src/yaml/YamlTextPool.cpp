#include "yaml/YamlTextPool.h"

#include <algorithm>
#include <cstring>

namespace fw {

namespace {

constexpr size_t kSharedSlots = 2048;

} // namespace

YamlTextPool::YamlTextPool()
    : m_decoder(QStringDecoder::Utf8,
                QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom)
    , m_shared(kSharedSlots)
{}

QString YamlTextPool::text(QByteArrayView utf8, bool share)
{
    if (!share || utf8.size() > kLongestShared)
        return utf8.size() > kLongestPacked ? QString(m_decoder.decode(utf8)) : packed(utf8);
    // A newer text takes the place of an older one in its slot, so the table never grows.
    Slot& slot = m_shared[slotOf(utf8)];
    if (slot.length == utf8.size() && std::memcmp(slot.bytes, utf8.data(), size_t(utf8.size())) == 0)
        return slot.text;
    slot.text = packed(utf8);
    slot.length = utf8.size();
    std::memcpy(slot.bytes, utf8.data(), size_t(utf8.size()));
    return slot.text;
}

QString YamlTextPool::packed(QByteArrayView utf8)
{
    // UTF-16 never needs more units than UTF-8 has bytes; one more for the terminating null.
    const qsizetype room = utf8.size() + 1;
    if (!m_block.d_ptr() || kBlockUnits - m_used < room) {
        auto [header, data] = QTypedArrayData<char16_t>::allocate(kBlockUnits);
        m_block = QString::DataPointer(header, data, 0);
        m_used = 0;
    }
    char16_t* start = m_block.data() + m_used;
    qsizetype length = decode(utf8, start);
    if (length < 0) {
        const QChar* end = m_decoder.appendToBuffer(reinterpret_cast<QChar*>(start), utf8);
        length = reinterpret_cast<const char16_t*>(end) - start;
    }
    start[length] = u'\0';
    m_used += length + 1;
    m_block.d_ptr()->ref();
    return QString(QString::DataPointer(m_block.d_ptr(), start, length));
}

// Well-formed UTF-8 straight into UTF-16: the per-call cost of the general decoder is more than the
// work for the short texts here. Gives -1 at the first sequence that is not well-formed (an overlong
// form, a surrogate, a value beyond U+10FFFF, a missing or stray continuation byte), and the caller
// then leaves the whole text to the decoder.
qsizetype YamlTextPool::decode(QByteArrayView utf8, char16_t* out)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype size = utf8.size();
    qsizetype written = 0;
    qsizetype i = 0;
    // Runs of ASCII eight bytes at a time.
    for (quint64 word = 0; i + 8 <= size; i += 8, written += 8) {
        std::memcpy(&word, bytes + i, 8);
        if (word & 0x8080808080808080ull)
            break;
        for (int k = 0; k < 8; ++k)
            out[written + k] = bytes[i + k];
    }
    while (i < size) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            out[written++] = lead;
            ++i;
            continue;
        }
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        if (extra < 0 || lead > 0xF4 || i + extra >= size)
            return -1;
        char32_t code = lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80)
                return -1;
            code = code << 6 | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return -1;
        if (code >= 0x10000) {
            out[written++] = char16_t(0xD800 + ((code - 0x10000) >> 10));
            out[written++] = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out[written++] = char16_t(code);
        }
        i += 1 + extra;
    }
    return written;
}

size_t YamlTextPool::slotOf(QByteArrayView utf8)
{
    constexpr quint64 kMultiplier = 0x9E3779B97F4A7C15ull;
    quint64 hash = quint64(utf8.size()) * kMultiplier;
    for (qsizetype at = 0; at < utf8.size(); at += 8) {
        quint64 word = 0;
        std::memcpy(&word, utf8.data() + at, size_t(std::min<qsizetype>(8, utf8.size() - at)));
        hash = (hash ^ word) * kMultiplier;
    }
    return size_t(hash >> 40) & (kSharedSlots - 1);
}

} // namespace fw
