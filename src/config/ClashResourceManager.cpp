/*
 * Prepares the configuration folder and fills it with databases inflated from the bundle.
 * checkConfigDir() has to come first, because checkRule() writes into that folder and does not
 * create it. checkRule() decides from the file's existence and the last version whether a copy is
 * due, and inflateInto() streams it through a QSaveFile, so the new content takes the
 * destination's place only at commit(). Failures come back as an optional reason, where an engaged
 * value means failure even if its text is empty.
 */
#include "config/ClashResourceManager.h"

#include "base/AlertPresenter.h"
#include "base/Localization.h"
#include "base/Logger.h"
#include "base/Paths.h"
#include "config/ApplicationTerminator.h"
#include "config/AppVersionUtil.h"

#include <filesystem>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <system_error>
#include <vector>
#include <zlib.h>

namespace fw {

namespace {

constexpr qint64 kReadChunk = 64 * 1024;
constexpr qint64 kWriteChunk = 256 * 1024;
// 15 window bits plus 32: zlib detects a gzip or a zlib header by itself.
constexpr int kAutoHeaderWindowBits = 15 + 32;

// The configuration folder as std::filesystem sees it; the trailing "/" of the folder path is kept off.
std::filesystem::path configFolder()
{
    QString folder = Paths::configFolderPath();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return std::filesystem::path(QFile::encodeName(folder).toStdString());
}

std::error_code makeConfigFolder()
{
    std::error_code error;
    const auto folder = configFolder();
    if (std::filesystem::is_directory(folder, error))
        return {};
    // Something other than a folder in its place is as fatal as a folder that cannot be made: the core
    // could write nothing there.
    if (std::filesystem::exists(folder, error))
        return std::make_error_code(std::errc::not_a_directory);
    // This overload reports a failure in `error` and does not throw. The check after it makes sure
    // that a folder really stands there before success is returned.
    std::filesystem::create_directories(folder, error);
    if (!error && !std::filesystem::is_directory(folder, error))
        return std::make_error_code(std::errc::not_a_directory);
    return error;
}

QString zlibError(const z_stream& stream, const char* fallback)
{
    // zlib can leave `msg` null, hence the fallback text.
    return stream.msg ? QString::fromUtf8(stream.msg) : QString::fromUtf8(fallback);
}

} // namespace

bool ClashResourceManager::checkConfigDir()
{
    const std::error_code error = makeConfigFolder();
    if (!error)
        return true;
    const QString description = QString::fromStdString(error.message());
    Logger::log(description + QLatin1Char(' ') + Paths::configFolderPath(), ClashLogLevel::info, __FILE__,
                "checkConfigDir()");

    AlertRequest alert;
    // The fixed text is the key; the system's description follows it untranslated.
    alert.messageText =
        Localization::localizedForSystem(QStringLiteral(
            "fail to create ~/.config/fernwick folder. Please check privileges or manually create "
            "folder and restart Fernwick.")) +
        description;
    alert.buttons = {Localization::localizedForSystem(QStringLiteral("Quit"))};
    alert.style = AlertStyle::warning;
    // The termination waits for the user's answer in this callback; the result below only stops
    // the caller's launch.
    AlertPresenter::show(alert, [](int) { ApplicationTerminator::terminate(); });
    return false;
}

void ClashResourceManager::checkRule(GeoDatabaseKind kind)
{
    const QString name = fileName(kind);
    const QString destination = Paths::configFolderPath() + name;

    // A missing file is copied whatever the version. An existing one stays only when the last run
    // had the running version: last "1.2" against current "1.3", or no last version at all,
    // removes it to make way for the bundle's copy.
    if (QFileInfo::exists(destination)) {
        const auto& lastVersion = AppVersionUtil::shared().lastVersionNumber();
        if (lastVersion && *lastVersion == AppVersionUtil::currentVersion())
            return;
        QFile::remove(destination);
    }
    // An outdated database that could not be removed stays until a later launch manages it.
    if (QFileInfo::exists(destination))
        return;

    const auto resource = Paths::bundleResourcePath(name, QStringLiteral("gz"));
    if (!resource)
        return;
    if (const auto error = inflateInto(*resource, destination))
        Logger::log(QStringLiteral("add ") + name + QStringLiteral(" fail:") + *error, ClashLogLevel::error,
                    __FILE__, "checkRule(_:)");
}

std::optional<QString> ClashResourceManager::inflateInto(const QString& source, const QString& destination,
                                                         const InflateCheck& check)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return input.errorString();
    // Leaving without commit() discards the temporary file, so the early returns below keep an
    // existing destination as it was.
    QSaveFile output(destination);
    if (!output.open(QIODevice::WriteOnly))
        return output.errorString();

    z_stream stream{};
    if (inflateInit2(&stream, kAutoHeaderWindowBits) != Z_OK)
        return zlibError(stream, "zlib initialisation failed");
    std::vector<char> in(kReadChunk);
    std::vector<char> out(kWriteChunk);
    std::optional<QString> failure;
    bool ended = false;

    while (!failure) {
        const qint64 read = input.read(in.data(), qint64(in.size()));
        if (read < 0) {
            failure = input.errorString();
            break;
        }
        if (read == 0)
            break;
        stream.next_in = reinterpret_cast<Bytef*>(in.data());
        stream.avail_in = uInt(read);
        // More input after a finished member is the next member of a multi-member gzip file.
        if (ended) {
            // inflate() takes no more data after Z_STREAM_END until it is reset; the reset keeps
            // the allocated state and the header detection.
            inflateReset(&stream);
            ended = false;
        }
        for (;;) {
            // One read may need several rounds: 64 KiB that expand to 600 KiB fill the 256 KiB
            // buffer twice, and the third round produces 88 KiB and leaves room, which ends the
            // loop.
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            const int result = inflate(&stream, Z_NO_FLUSH);
            // Z_BUF_ERROR only says that no progress was possible, as when the round before filled
            // the buffer exactly and used up the input, so it leads to the next read and is no
            // failure.
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
                failure = zlibError(stream, "the compressed data is damaged");
                break;
            }
            const qint64 produced = qint64(out.size()) - qint64(stream.avail_out);
            if (produced > 0 && output.write(out.data(), produced) != produced) {
                failure = output.errorString();
                break;
            }
            if (produced > 0 && check.piece && !check.piece(QByteArrayView(out.data(), produced))) {
                // Even a null text sets `failure`, so a refused piece stops the work without a
                // `pieceError` too.
                failure = check.pieceError ? check.pieceError() : QString();
                break;
            }
            if (result == Z_STREAM_END) {
                ended = true;
                if (stream.avail_in == 0)
                    break;
                inflateReset(&stream);
                ended = false;
                continue;
            }
            // A full output buffer may leave more output inside zlib; otherwise it wants more input.
            if (result == Z_BUF_ERROR || stream.avail_out != 0)
                break;
        }
    }
    inflateEnd(&stream);

    // `ended` is true only if the last member was complete, so a truncated file and an empty
    // source both fail here.
    if (!failure && !ended)
        failure = QStringLiteral("unexpected end of the compressed data");
    // Asked only after complete data and before commit(), so a refused result never replaces the
    // destination.
    if (!failure && check.verdict)
        failure = check.verdict();
    if (failure) {
        output.cancelWriting();
        return failure;
    }
    if (!output.commit())
        return output.errorString();
    return std::nullopt;
}

} // namespace fw
