#include "SystemTestSupport.h"

#include "base/Logger.h"

#include <QFile>

namespace fw::test {

QString loggedText()
{
    Logger::shared().flush();
    QString text;
    for (const QString& path : Logger::shared().logFilePaths()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

} // namespace fw::test
