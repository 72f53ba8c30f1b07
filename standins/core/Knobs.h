#pragma once

#include <optional>
#include <QHash>
#include <QSet>
#include <QString>

namespace fw::standin {

// How the stand-in misbehaves on purpose, read once from the environment (the variables are listed
// in main.cpp and in --help).
struct Knobs
{
    // One node's simulated delay test.
    struct Delay
    {
        enum class Kind
        {
            answer,
            fail,
            timeout
        };
        Kind kind = Kind::answer;
        int ms = 0;
    };

    std::optional<QString> refuseStart;
    std::optional<double> crashAfterSeconds;
    int slowMs = 0;
    bool neverReady = false;
    int readyDelayMs = 0;
    std::optional<int> defaultDelayMs;
    QHash<QString, Delay> delays;
    bool failGeoUpdate = false;
    bool failProviderUpdate = false;
    // Providers whose update fails while the others succeed.
    QSet<QString> failProviderUpdateNames;
    bool failTun = false;
    std::optional<QString> version;
    std::optional<QString> banner;

    static const Knobs& shared();
    static Knobs fromEnvironment();

    // The simulated test of `name`: the configured one, else a fixed delay, else a spread that stays
    // the same for a name from run to run.
    Delay delayFor(const QString& name) const;
    QString versionText() const;
    // Whether PUT /providers/<kind>/<name> is to fail.
    bool failsProviderUpdate(const QString& name) const;
};

} // namespace fw::standin
