#pragma once

#include "config/GeoDatabaseKind.h"

#include <functional>
#include <optional>
#include <QByteArrayView>
#include <QString>

namespace fw {

// Puts the core's working folder and its geo databases in place before the core starts. Runs on the
// main thread during launch and blocks while it inflates.
class ClashResourceManager final
{
public:
    ClashResourceManager() = delete;

    // Makes sure the configuration folder exists as a folder, creating it with its parents. When that
    // fails (a file in the way, no rights) it logs, shows the fatal alert and, once the user has
    // answered it, ends the application through ApplicationTerminator; the result is then false and
    // the caller goes no further with the launch.
    static bool checkConfigDir();

    // Makes sure the database of `kind` is in the configuration folder and belongs to the running
    // version: after an update (or on a first launch) it is replaced by the bundle's copy; between
    // updates an existing file is kept. The copy is inflated into a temporary file beside it and renamed
    // into place, so a crash mid-write never leaves a truncated database for the next launch to keep.
    static void checkRule(GeoDatabaseKind kind);

    // What a caller checks of the inflated bytes before they are put in place: `piece` sees each piece
    // as it is written (false stops with `pieceError`), `verdict` gives the reason to refuse the whole
    // once it is complete, none to accept it.
    struct InflateCheck
    {
        std::function<bool(QByteArrayView)> piece;
        std::function<QString()> pieceError;
        std::function<std::optional<QString>()> verdict;
    };

    // Inflates the gzip (or zlib) file `source` into `destination` through a temporary file in the
    // destination's folder that is renamed over it only when complete (and accepted by `check`); none on
    // success, else the reason.
    static std::optional<QString> inflateInto(const QString& source, const QString& destination,
                                              const InflateCheck& check = {});
};

} // namespace fw
