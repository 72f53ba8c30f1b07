/*
 * Searches the flushed log and then the files below the test's root for the exact UTF-8 bytes of
 * each secret. A secret found in several places gives one finding per place, and repeats within
 * one place add nothing.
 */
#include "SecretScan.h"

#include "TestEnvironment.h"

#include <QDirIterator>
#include <QFile>

namespace fw::test {

QStringList placesHolding(const QList<QByteArray>& secrets, const QStringList& allowed, int* scanned)
{
    QStringList found;
    const QByteArray log = loggedText().toUtf8();
    for (const QByteArray& secret : secrets)
        if (log.contains(secret))
            found << QStringLiteral("the log holds ") + QString::fromUtf8(secret);
    int read = 0;
    // Without Hidden the iterator would not enter .config, .cache and .local, where the XDG
    // folders lie.
    QDirIterator files(TestEnvironment::root(), QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (allowed.contains(path) || path.startsWith(TestEnvironment::setupFolder()))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Counts just the files that opened, so that a caller can tell an empty result from a scan
        // that read nothing.
        ++read;
        const QByteArray content = file.readAll();
        for (const QByteArray& secret : secrets)
            if (content.contains(secret))
                found << path + QStringLiteral(" holds ") + QString::fromUtf8(secret);
    }
    if (scanned)
        *scanned = read;
    return found;
}

} // namespace fw::test
