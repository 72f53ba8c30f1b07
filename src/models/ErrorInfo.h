#pragma once

#include <QString>

namespace fw {

// A backend error object: its code and message.
struct ErrorInfo
{
    qint64 code = 0;
    QString message;
};

} // namespace fw
