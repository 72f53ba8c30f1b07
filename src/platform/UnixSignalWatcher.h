#pragma once

#include <initializer_list>
#include <QObject>

class QSocketNotifier;

namespace fw {

// Turns Unix signals into a Qt signal on the main thread (the self-pipe pattern): the handler only
// writes the signal number to a pipe, everything else happens in the event loop.
class UnixSignalWatcher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UnixSignalWatcher)

public:
    explicit UnixSignalWatcher(std::initializer_list<int> signals, QObject* parent = nullptr);
    ~UnixSignalWatcher() override;

Q_SIGNALS:
    void signalReceived(int signal);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace fw
