/*
 * Tests how the desktop's colour preference is read from a settings portal and followed as it
 * changes. A fake portal on a private bus answers the first Read and changeSetting() sends later
 * values as signals; both must end in preference() and its change signal. The cases without a
 * portal or a bus must stay at no preference. The last test needs no bus and checks the conversion
 * of values alone.
 */
#include "platform/PortalDesktopAppearance.h"

#include "support/PrivateSessionBus.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>

using namespace fw;

namespace {

using Preference = DesktopAppearance::Preference;

// The settings portal as far as the appearance asks it.
class FakeSettingsPortal final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    uint colorScheme = 1;
    int reads = 0;

public Q_SLOTS:
    // Portals answer Read with the value wrapped in one variant more.
    QDBusVariant Read(const QString& settingNamespace, const QString& key)
    {
        ++reads;
        // Any other setting is answered with a string, so asking for the wrong key would not give
        // a usable preference.
        if (settingNamespace != "org.freedesktop.appearance" || key != "color-scheme")
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme)));
    }
};

// Unlike a bare bus, this fixture has the portal in place before the test body runs; a test
// without a portal has to withdraw the service first.
class Portal : public testing::Test
{
protected:
    test::PrivateSessionBus bus;
    FakeSettingsPortal portal;

    void SetUp() override
    {
        if (!test::PrivateSessionBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_NO_FATAL_FAILURE(bus.start());
        ASSERT_TRUE(bus.server().registerService(PortalDesktopAppearance::kService));
        ASSERT_TRUE(bus.server().registerObject(PortalDesktopAppearance::kPath, &portal,
                                                QDBusConnection::ExportAllSlots));
    }

    void changeSetting(const QString& settingNamespace, const QString& key, uint value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            PortalDesktopAppearance::kPath, PortalDesktopAppearance::kInterface, "SettingChanged");
        // The signal wraps the value in one variant, Read in two, so the appearance has to cope
        // with both depths.
        signal << settingNamespace << key << QVariant::fromValue(QDBusVariant(value));
        bus.server().send(signal);
    }
};

} // namespace

TEST_F(Portal, ReadsThePreferenceAndFollowsItsChanges)
{
    PortalDesktopAppearance appearance(bus.client());
    // Asked without blocking: nothing is known before the answer.
    EXPECT_EQ(appearance.preference(), Preference::none);
    // Connected before any event is handled, so the change caused by the first answer is counted
    // too.
    QSignalSpy changes(&appearance, &DesktopAppearance::preferenceChanged);
    ASSERT_TRUE(test::waitUntil([&] { return appearance.preference() == Preference::dark; }));
    EXPECT_EQ(portal.reads, 1);

    changeSetting("org.freedesktop.appearance", "color-scheme", 2);
    ASSERT_TRUE(test::waitUntil([&] { return appearance.preference() == Preference::light; }));
    // Other settings of the portal are not ours.
    changeSetting("org.gnome.desktop.interface", "color-scheme", 1);
    changeSetting("org.freedesktop.appearance", "accent-color", 1);
    // Sent after the two foreign signals on the same connection, so those have been handled by the
    // time the preference becomes none.
    changeSetting("org.freedesktop.appearance", "color-scheme", 0);
    ASSERT_TRUE(test::waitUntil([&] { return appearance.preference() == Preference::none; }));
    // None to dark, dark to light, light to none. A foreign signal taken for ours would have added
    // a switch to dark.
    EXPECT_EQ(changes.size(), 3);
}

TEST_F(Portal, WithoutAPortalThereIsNoPreference)
{
    bus.server().unregisterService(PortalDesktopAppearance::kService);
    PortalDesktopAppearance appearance(bus.client());
    QSignalSpy changes(&appearance, &DesktopAppearance::preferenceChanged);
    // The refused call has been answered once a later call on the same connection has.
    QDBusMessage ping = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                       "org.freedesktop.DBus", "GetId");
    bus.client().call(ping);
    // The blocking call returns without handing the refusal to the appearance; this lets what is
    // queued be delivered before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(appearance.preference(), Preference::none);
    EXPECT_EQ(changes.size(), 0);

    const QDBusConnection none =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), "none");
    PortalDesktopAppearance offline(none);
    EXPECT_EQ(offline.preference(), Preference::none);
    // Qt keeps a connection under its name for the whole process, so the name is given back.
    QDBusConnection::disconnectFromBus("none");
}

TEST(PortalDesktopAppearance, ReadsBothFormsOfTheValue)
{
    // The number may come bare or inside one or two variants: 1 is dark and 2 is light at whatever
    // depth is tried here. 0, a number outside the known ones such as 7, and text, even "dark",
    // all give none.
    const std::pair<QVariant, Preference> cases[] = {
        {QVariant::fromValue(uint(1)), Preference::dark},
        {QVariant::fromValue(QDBusVariant(uint(2))), Preference::light},
        {QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(uint(1))))), Preference::dark},
        {QVariant::fromValue(uint(0)), Preference::none},
        {QVariant::fromValue(uint(7)), Preference::none},
        {QVariant(QStringLiteral("dark")), Preference::none},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(PortalDesktopAppearance::preferenceFromValue(value), expected) << value.typeName();
}

#include "PortalDesktopAppearanceTest.moc"
