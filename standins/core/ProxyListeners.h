#pragma once

#include <map>
#include <memory>
#include <QObject>
#include <QString>

class QTcpServer;

namespace fw::standin {

struct GeneralSettings;

// The proxy ports the configuration asks for. They are opened so that port checks and "ports in use"
// see what they would see with the real core, but every connection is closed at once: the stand-in
// moves no traffic. They listen on the loopback address only, whatever "allow-lan" says.
class ProxyListeners final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProxyListeners)

public:
    explicit ProxyListeners(QObject* parent = nullptr);
    ~ProxyListeners() override;

    // Opens, moves or closes the HTTP, SOCKS and mixed listeners to match `general`, logging as the
    // core does, and writes back the ports that really listen (0 for one that failed).
    void apply(GeneralSettings& general);

private:
    struct Listener;
    void applyOne(const QString& key, const QString& logName, qint64& port);

    std::map<QString, std::unique_ptr<Listener>> m_listeners;
};

} // namespace fw::standin
