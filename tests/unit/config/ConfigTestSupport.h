#pragma once

#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QString>

namespace fw::test {

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& content);

// gzip (windowBits 31) or zlib (windowBits 15) compression of `data`.
QByteArray gzip(const QByteArray& data);
QByteArray zlibCompress(const QByteArray& data);

// A bundle folder of the test's own holding copies of the build's sample configuration and geo
// database resources; FERNWICK_BUNDLE_DIR points at it while the object lives.
class OwnBundle final
{
public:
    OwnBundle();
    ~OwnBundle();
    OwnBundle(const OwnBundle&) = delete;
    OwnBundle& operator=(const OwnBundle&) = delete;

    const QString& path() const { return m_path; }
    QString resource(const QString& fileName) const { return m_path + QLatin1Char('/') + fileName; }

private:
    QByteArray m_previous;
    QString m_path;
};

} // namespace fw::test
