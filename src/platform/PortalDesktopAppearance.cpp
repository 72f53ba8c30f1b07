/*
 * Follows the desktop's colour scheme over D-Bus. The constructor subscribes to changes and then
 * sends one asynchronous Read; the answer and later signals both pass through preferenceFromValue
 * into setPreference. The answer arrives through the event loop, so the portal's preference is not
 * yet known when the constructor returns.
 */
#include "platform/PortalDesktopAppearance.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace fw {

PortalDesktopAppearance::PortalDesktopAppearance(QObject* parent)
    : PortalDesktopAppearance(QDBusConnection::sessionBus(), parent)
{}

PortalDesktopAppearance::PortalDesktopAppearance(const QDBusConnection& bus, QObject* parent)
    : DesktopAppearance(parent)
    , m_bus(bus)
{
    // Calls on a connection that never came up are not answered at all.
    if (!m_bus.isConnected())
        return;
    const QString service = QLatin1String(kService);
    const QString path = QLatin1String(kPath);
    const QString interface = QLatin1String(kInterface);
    // Subscribed before the Read is sent, so a change made while the answer is under way is not
    // missed.
    m_bus.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QDBusMessage)));

    QDBusMessage read = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Read"));
    read << QString::fromLatin1(kNamespace) << QString::fromLatin1(kKey);
    // The portal may have to be started by the bus first: the answer comes when it comes, the interface
    // follows the palette until then.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        if (reply.isError() || m_changeSeen)
            return;
        setPreference(preferenceFromValue(reply.value().variant()));
    });
}

PortalDesktopAppearance::~PortalDesktopAppearance() = default;

DesktopAppearance::Preference PortalDesktopAppearance::preferenceFromValue(const QVariant& value)
{
    QVariant inner = value;
    // Peels off however many variant layers there are: a Read answer with a variant around 1 and a
    // signal with a plain 1 both end as 1, hence dark.
    while (inner.canConvert<QDBusVariant>() && inner.userType() == qMetaTypeId<QDBusVariant>())
        inner = inner.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = inner.toUInt(&ok);
    if (!ok)
        return Preference::none;
    switch (scheme) {
    case 1:
        return Preference::dark;
    case 2:
        return Preference::light;
    default:
        return Preference::none;
    }
}

void PortalDesktopAppearance::onSettingChanged(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    // The signal also reports other settings, with namespace, key and value as arguments. Those
    // are dropped before m_changeSeen is set, so they cannot suppress the pending Read answer.
    if (arguments.size() < 3 || arguments.at(0).toString() != QLatin1String(kNamespace) ||
        arguments.at(1).toString() != QLatin1String(kKey))
        return;
    m_changeSeen = true;
    setPreference(preferenceFromValue(arguments.at(2)));
}

} // namespace fw
