#pragma once

#include <memory>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace fw {

// A command sent to the application by a script. The scripting definition names three command classes;
// they accept any command and do nothing, which is all the application offers scripts.
class ScriptCommand
{
public:
    explicit ScriptCommand(QVariantMap arguments = {});
    virtual ~ScriptCommand();
    ScriptCommand(const ScriptCommand&) = delete;
    ScriptCommand& operator=(const ScriptCommand&) = delete;

    const QVariantMap& arguments() const { return m_arguments; }

    // Runs the command: no result object, no change of state, whatever the arguments.
    virtual QVariant performDefaultImplementation();

    // The command class that the scripting definition names `className`, bare or qualified by the
    // application's module ("ProxyModeChangeCommand", "Fernwick.ProxyModeChangeCommand"); nullptr for
    // any other name.
    static std::unique_ptr<ScriptCommand> make(const QString& className, QVariantMap arguments = {});

private:
    QVariantMap m_arguments;
};

} // namespace fw
