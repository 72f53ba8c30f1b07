#pragma once

#include <memory>
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace fw::test {

// The application itself as a child process of a test, in the test's HOME and XDG folders, on the
// offscreen platform, talking to the helper at `helperSocket`. Its standard output is collected.
class AppProcess final
{
public:
    explicit AppProcess(QString helperSocket);
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    static QString programPath();

    void setEnvironment(const QString& name, const QString& value);
    // Starts the application with `arguments` and returns at once.
    void start(const QStringList& arguments = {});
    // Runs a second instance with `arguments` to its end; its exit status, or -1 when it did not end.
    int runSecondInstance(const QStringList& arguments, int timeoutMs = 15000);

    QProcess& process() { return *m_process; }
    qint64 pid() const { return m_process->processId(); }
    // Standard output and error so far.
    QString output();
    bool waitForOutput(const QString& text, int timeoutMs = 30000);
    // Sends `signal` and waits for the process to end; its exit status, or -1.
    int stop(int signal, int timeoutMs = 15000);

    // The application's log files so far, oldest first (its log folder is the test's).
    static QString logText();
    bool waitForLog(const QString& text, int timeoutMs = 30000);

private:
    QProcessEnvironment environment() const;

    QString m_helperSocket;
    QProcessEnvironment m_extra;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_output;
};

} // namespace fw::test
