/*
 * Gives start errors their log text: the kind supplies the name, and the two kinds with a detail
 * get it appended in quotes.
 */
#include "core/StartMetaError.h"

namespace fw {

QString StartMetaError::toRaw(Kind kind)
{
    // Without a default label the compiler can warn when a new kind has no name here.
    switch (kind) {
    case Kind::startMetaFailed:
        return QStringLiteral("startMetaFailed");
    case Kind::pushConfigFailed:
        return QStringLiteral("pushConfigFailed");
    case Kind::configMissing:
        return QStringLiteral("configMissing");
    case Kind::remoteConfigMissing:
        return QStringLiteral("remoteConfigMissing");
    case Kind::helperNotFound:
        return QStringLiteral("helperNotFound");
    case Kind::launchPathMissing:
        return QStringLiteral("launchPathMissing");
    }
    // Reached only by a value outside the enumeration, which gets an empty name.
    return {};
}

QString StartMetaError::description() const
{
    // The text goes in unescaped, and an empty one still shows its quotes: startMetaFailed("").
    if (kind == Kind::startMetaFailed || kind == Kind::pushConfigFailed)
        return toRaw(kind) + QStringLiteral("(\"") + text + QStringLiteral("\")");
    return toRaw(kind);
}

} // namespace fw
