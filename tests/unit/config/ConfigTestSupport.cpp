/*
 * Gives the configuration tests file reading and writing, compressed sample data and a private
 * bundle folder. Both compression functions share one zlib routine and differ in the window bits
 * they pass. OwnBundle copies the resources, then redirects an environment variable until it is
 * destroyed, so code that looks up the bundle in between finds the copies.
 */
#include "ConfigTestSupport.h"

#include "base/Logger.h"
#include "base/Paths.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <zlib.h>

namespace fw::test {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

namespace {

QByteArray compress(const QByteArray& data, int windowBits)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // One deflate call with Z_FINISH has to take the whole input, so the buffer is sized from
    // zlib's upper bound and cut to total_out afterwards.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))) + 64, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace

QByteArray gzip(const QByteArray& data)
{
    // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer.
    return compress(data, 15 + 16);
}

QByteArray zlibCompress(const QByteArray& data)
{
    return compress(data, 15);
}

OwnBundle::OwnBundle()
    : m_previous(qgetenv(Paths::kBundleDirEnv))
    , m_path(TestEnvironment::root() + QStringLiteral("/bundle"))
{
    // Read before the variable is changed below; afterwards the lookup would follow the new
    // folder, and the copies would have no source.
    const QString built = Paths::bundleFolderPath();
    EXPECT_TRUE(QDir().mkpath(m_path));
    for (const char* name : {"sampleConfig.yaml", "country.mmdb.gz", "geosite.dat.gz", "geoip.dat.gz"})
        EXPECT_TRUE(
            QFile::copy(built + QLatin1Char('/') + QLatin1String(name), resource(QLatin1String(name))))
            << name;
    qputenv(Paths::kBundleDirEnv, QFile::encodeName(m_path));
}

OwnBundle::~OwnBundle()
{
    qputenv(Paths::kBundleDirEnv, m_previous);
}

} // namespace fw::test
