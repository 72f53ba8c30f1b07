#pragma once

#include <optional>
#include <QByteArrayView>
#include <QString>

namespace fw {

// Bytes from files, programs and peers become text only when they are valid UTF-8: QString::fromUtf8
// would silently replace bad bytes, and a replaced byte can turn into a different name or value.
class StrictUtf8 final
{
public:
    static std::optional<QString> decode(QByteArrayView bytes);
    // Whether decode() would give a text, without making it.
    static bool isValid(QByteArrayView bytes);
};

} // namespace fw
