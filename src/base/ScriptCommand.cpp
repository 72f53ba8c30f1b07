/*
 * Turns a class name from the scripting definition into a command object that keeps its arguments
 * and, when run, returns an invalid QVariant.
 */
#include "base/ScriptCommand.h"

#include "base/ProxyModeChangeCommand.h"
#include "base/ProxySettingCommand.h"
#include "base/TunModeSettingCommand.h"

namespace fw {

namespace {
constexpr auto kModulePrefix = "Fernwick.";
} // namespace

ScriptCommand::ScriptCommand(QVariantMap arguments)
    : m_arguments(std::move(arguments))
{}

ScriptCommand::~ScriptCommand() = default;

QVariant ScriptCommand::performDefaultImplementation()
{
    return {};
}

std::unique_ptr<ScriptCommand> ScriptCommand::make(const QString& className, QVariantMap arguments)
{
    // The module prefix is removed once at most, and the comparison is case-sensitive:
    // "Fernwick.ProxySettingCommand" and "ProxySettingCommand" give the same class,
    // "proxysettingcommand" gives nullptr. A new command needs its own branch here.
    QString name = className;
    if (name.startsWith(QLatin1String(kModulePrefix)))
        name.remove(0, qsizetype(qstrlen(kModulePrefix)));
    if (name == QLatin1String("ProxyModeChangeCommand"))
        return std::make_unique<ProxyModeChangeCommand>(std::move(arguments));
    if (name == QLatin1String("ProxySettingCommand"))
        return std::make_unique<ProxySettingCommand>(std::move(arguments));
    if (name == QLatin1String("TunModeSettingCommand"))
        return std::make_unique<TunModeSettingCommand>(std::move(arguments));
    return nullptr;
}

} // namespace fw
