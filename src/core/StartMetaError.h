#pragma once

#include <QString>

namespace fw {

// Why a step of the core's start failed. Two kinds carry a text: the helper's reply for
// startMetaFailed, the core's last answer for pushConfigFailed.
struct StartMetaError
{
    enum class Kind
    {
        startMetaFailed,
        pushConfigFailed,
        configMissing,
        remoteConfigMissing,
        helperNotFound,
        launchPathMissing,
    };

    Kind kind = Kind::helperNotFound;
    QString text;

    static StartMetaError startMetaFailed(QString text) { return {Kind::startMetaFailed, std::move(text)}; }
    static StartMetaError pushConfigFailed(QString text) { return {Kind::pushConfigFailed, std::move(text)}; }
    static StartMetaError configMissing() { return {Kind::configMissing, {}}; }
    static StartMetaError remoteConfigMissing() { return {Kind::remoteConfigMissing, {}}; }
    static StartMetaError helperNotFound() { return {Kind::helperNotFound, {}}; }
    static StartMetaError launchPathMissing() { return {Kind::launchPathMissing, {}}; }

    // The case name, e.g. "helperNotFound".
    static QString toRaw(Kind kind);
    // As the log shows it: the case name, with its text in parentheses and quotes for the two that
    // carry one: startMetaFailed("unknown error").
    QString description() const;

    bool operator==(const StartMetaError&) const = default;
};

} // namespace fw
