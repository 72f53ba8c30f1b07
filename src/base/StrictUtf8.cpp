/*
 * Decodes UTF-8 or reports failure, never a partial text.
 */
#include "base/StrictUtf8.h"

#include <QStringDecoder>

namespace fw {

std::optional<QString> StrictUtf8::decode(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool StrictUtf8::isValid(QByteArrayView bytes)
{
    return bytes.isValidUtf8();
}

} // namespace fw
