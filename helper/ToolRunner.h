#pragma once

#include "helper/CallerIdentity.h"

#include <chrono>
#include <optional>
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace fw {

// Runs the system's tools (gsettings, kwriteconfig, resolvectl, dbus-send) for the helper: always with
// an argument list, never through a shell, as a given user with a given environment, and never for
// longer than kToolTimeout. Tools are looked up on that environment's PATH.
class ToolRunner final
{
public:
    static constexpr auto kToolTimeout = std::chrono::seconds(10);

    struct Result
    {
        bool ran = false;
        int exitCode = -1;
        QByteArray output;
        QByteArray errorOutput;

        bool succeeded() const { return ran && exitCode == 0; }
    };

    ToolRunner(CallerIdentity runAs, QProcessEnvironment environment);

    // The full path of tool `name`, or none when it is not installed.
    std::optional<QString> find(const QString& name) const;
    QCoro::Task<Result> run(QString program, QStringList arguments) const;

    // "<tool> failed: <first line of its error output or its exit status>", for error replies.
    static QString describeFailure(const QString& program, const Result& result);

    const QProcessEnvironment& environment() const { return m_environment; }
    const CallerIdentity& runAs() const { return m_runAs; }

private:
    CallerIdentity m_runAs;
    QProcessEnvironment m_environment;
};

} // namespace fw
