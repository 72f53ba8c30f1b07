#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

namespace fw::standin {

class CoreState;

// What the REST interface asks of the running core beyond reading its state.
class CoreControl
{
public:
    virtual ~CoreControl() = default;

    virtual CoreState& state() = 0;
    // Loads a configuration file, or the YAML text when `payload` is not empty. Without `force` the
    // proxy listeners stay as they are. Gives the parser's message, with nothing applied, on failure.
    virtual std::optional<QString> applyConfig(const QString& path, const QByteArray& payload,
                                               bool force) = 0;
    // The file the core was started with (PUT /configs without a path, geo update, SIGHUP).
    virtual QString startConfigPath() const = 0;
    // Re-opens the proxy listeners after their settings changed.
    virtual void applyListeners() = 0;
};

} // namespace fw::standin
