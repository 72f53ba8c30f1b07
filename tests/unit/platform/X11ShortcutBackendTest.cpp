#include "platform/gui/X11ShortcutBackend.h"

#include "support/TestEnvironment.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <QProcess>
#include <QSignalSpy>
#include <xcb/xcb.h>

using namespace fw;

namespace {

const QKeyCombination kCtrlComma(Qt::ControlModifier, Qt::Key_Comma);

// A virtual X display of the test's own (Xvfb, no TCP listener), with a connection to it whose key
// events go to a backend.
class VirtualDisplay final
{
public:
    VirtualDisplay()
    {
        m_server.setProgram(QStringLiteral("Xvfb"));
        // The server picks a free display number and prints it.
        m_server.setArguments({"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "320x240x24"});
        m_server.start();
        QByteArray printed;
        test::waitUntil([&]() {
            printed += m_server.readAllStandardOutput();
            return printed.contains('\n') || m_server.state() == QProcess::NotRunning;
        });
        if (printed.trimmed().isEmpty())
            return;
        m_name = ":" + QString::fromLatin1(printed.trimmed());
    }
    ~VirtualDisplay()
    {
        m_server.kill();
        m_server.waitForFinished(5000);
    }

    QString name() const { return m_name; }

    xcb_connection_t* connect() const
    {
        xcb_connection_t* connection = xcb_connect(m_name.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return nullptr;
        }
        return connection;
    }

    // Types `keys` (xdotool's names) on the display through the XTEST extension.
    bool type(const QString& keys) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", m_name);
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), {"key", keys});
        return tool.waitForFinished(10000) && tool.exitCode() == 0;
    }

private:
    QProcess m_server;
    QString m_name;
};

// Waits until the server has carried out every request sent on `connection` so far: a release goes out
// without waiting for the server, and another program's request may otherwise overtake it.
void sync(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Hands the connection's queued events to the backend until `done` holds.
bool deliverUntil(xcb_connection_t* connection, X11ShortcutBackend& backend,
                  const std::function<bool()>& done)
{
    return test::waitUntil([&]() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            backend.nativeEventFilter("xcb_generic_event_t", event, nullptr);
            std::free(event);
        }
        return done();
    });
}

} // namespace

TEST(X11ShortcutBackend, AGrabbedCombinationArrivesFromWhicheverProgramHasTheKeyboard)
{
    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
    xcb_connection_t* connection = display.connect();
    ASSERT_NE(connection, nullptr);
    {
        X11ShortcutBackend backend(connection);
        QSignalSpy pressed(&backend, &GlobalShortcutBackend::pressed);
        QSignalSpy released(&backend, &GlobalShortcutBackend::released);
        ASSERT_TRUE(backend.grab(kCtrlComma));

        ASSERT_TRUE(display.type("ctrl+comma"));
        ASSERT_TRUE(deliverUntil(connection, backend, [&]() { return released.size() == 1; }));
        EXPECT_EQ(pressed.size(), 1);
        EXPECT_EQ(released.first().first().value<QKeyCombination>(), kCtrlComma);

        // With Caps Lock on it is the same shortcut; other modifiers make another one.
        ASSERT_TRUE(display.type("Caps_Lock"));
        ASSERT_TRUE(display.type("ctrl+comma"));
        ASSERT_TRUE(deliverUntil(connection, backend, [&]() { return released.size() == 2; }));
        ASSERT_TRUE(display.type("Caps_Lock"));
        ASSERT_TRUE(display.type("ctrl+shift+comma"));
        ASSERT_TRUE(display.type("ctrl+comma"));
        ASSERT_TRUE(deliverUntil(connection, backend, [&]() { return released.size() == 3; }));
        EXPECT_EQ(pressed.size(), 3);

        // Released, the key goes back to whoever has the keyboard.
        backend.release(kCtrlComma);
        sync(connection);
        ASSERT_TRUE(display.type("ctrl+comma"));
        ASSERT_TRUE(backend.grab(QKeyCombination(Qt::AltModifier, Qt::Key_F5)));
        ASSERT_TRUE(display.type("alt+F5"));
        ASSERT_TRUE(deliverUntil(connection, backend, [&]() { return released.size() == 4; }));
        EXPECT_EQ(released.last().first().value<QKeyCombination>(),
                  QKeyCombination(Qt::AltModifier, Qt::Key_F5));
    }
    xcb_disconnect(connection);
}

TEST(X11ShortcutBackend, ACombinationAnotherProgramHoldsIsRefused)
{
    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
    xcb_connection_t* first = display.connect();
    xcb_connection_t* second = display.connect();
    ASSERT_TRUE(first && second);
    {
        X11ShortcutBackend holder(first);
        X11ShortcutBackend latecomer(second);
        ASSERT_TRUE(holder.grab(kCtrlComma));
        EXPECT_FALSE(latecomer.grab(kCtrlComma));
        holder.release(kCtrlComma);
        sync(first);
        EXPECT_TRUE(latecomer.grab(kCtrlComma));
        // A key the keyboard does not have cannot be taken.
        EXPECT_FALSE(latecomer.grab(QKeyCombination(Qt::ControlModifier, Qt::Key_VolumeUp)));
    }
    xcb_disconnect(first);
    xcb_disconnect(second);
}

TEST(X11ShortcutBackend, KeySymbolTable)
{
    const struct
    {
        Qt::Key key;
        std::optional<quint32> keysym;
    } rows[] = {
        {Qt::Key_Comma, 0x2c},      {Qt::Key_A, 0x61},        {Qt::Key_Z, 0x7a},
        {Qt::Key_1, 0x31},          {Qt::Key_Space, 0x20},    {Qt::Key_Exclam, 0x21},
        {Qt::Key_Adiaeresis, 0xe4}, {Qt::Key_multiply, 0xd7}, {Qt::Key_F1, 0xffbe},
        {Qt::Key_F12, 0xffc9},      {Qt::Key_Escape, 0xff1b}, {Qt::Key_Return, 0xff0d},
        {Qt::Key_Delete, 0xffff},   {Qt::Key_Left, 0xff51},   {Qt::Key_VolumeUp, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(X11ShortcutBackend::keysymForKey(row.key), row.keysym) << int(row.key);

    EXPECT_EQ(X11ShortcutBackend::modifierMask(Qt::NoModifier), 0);
    EXPECT_EQ(X11ShortcutBackend::modifierMask(Qt::ControlModifier), 4);
    EXPECT_EQ(X11ShortcutBackend::modifierMask(Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier),
              1 | 8 | 64);
    // The keypad flag is no modifier of a shortcut.
    EXPECT_EQ(X11ShortcutBackend::modifierMask(Qt::KeypadModifier), 0);
}
