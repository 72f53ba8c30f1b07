#include "platform/XdgAutostartService.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace fw;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(XdgAutostartService, TheEntryLivesInTheAutostartFolderOfTheConfigHome)
{
    EXPECT_EQ(XdgAutostartService::standardEntryPath(),
              test::TestEnvironment::home() + "/.config/autostart/com.fernwick.desktop.desktop");
}

TEST(XdgAutostartService, RegisterWritesTheEntryAndUnregisterRemovesIt)
{
    const QString path = XdgAutostartService::standardEntryPath();
    XdgAutostartService service(path, "/opt/fernwick/bin/fernwick");
    EXPECT_EQ(service.status(), LoginItemStatus::notRegistered);

    // The autostart folder does not exist yet: it is created.
    EXPECT_EQ(service.registerItem(), std::nullopt);
    EXPECT_EQ(service.status(), LoginItemStatus::enabled);
    const QByteArray text = readAll(path);
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nExec=/opt/fernwick/bin/fernwick\n"));

    // Registering twice leaves one entry.
    EXPECT_EQ(service.registerItem(), std::nullopt);
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 1);

    EXPECT_EQ(service.unregisterItem(), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(service.status(), LoginItemStatus::notRegistered);
    // Nothing to remove is no failure.
    EXPECT_EQ(service.unregisterItem(), std::nullopt);
}

TEST(XdgAutostartService, AnEntrySwitchedOffByTheDesktopCountsAsOff)
{
    const QString path = XdgAutostartService::standardEntryPath();
    XdgAutostartService service(path, "/usr/bin/fernwick");
    const struct
    {
        QByteArray text;
        LoginItemStatus status;
    } rows[] = {
        {"[Desktop Entry]\nExec=fernwick\n", LoginItemStatus::enabled},
        {"[Desktop Entry]\nExec=fernwick\nHidden=true\n", LoginItemStatus::notRegistered},
        {"[Desktop Entry]\nExec=fernwick\nHidden = true\n", LoginItemStatus::notRegistered},
        {"[Desktop Entry]\nExec=fernwick\nX-GNOME-Autostart-enabled=false\n", LoginItemStatus::notRegistered},
        {"[Desktop Entry]\nExec=fernwick\nHidden=false\n", LoginItemStatus::enabled},
        // A switch in another group is not the entry's.
        {"[Desktop Entry]\nExec=fernwick\n[Desktop Action x]\nHidden=true\n", LoginItemStatus::enabled},
    };
    for (const auto& row : rows) {
        writeFile(path, row.text);
        EXPECT_EQ(service.status(), row.status) << row.text.constData();
    }
    // Registering again replaces a switched-off entry with one that starts the application.
    EXPECT_EQ(service.registerItem(), std::nullopt);
    EXPECT_EQ(service.status(), LoginItemStatus::enabled);
}

TEST(XdgAutostartService, AFolderInThePlaceOfTheEntryIsNoEntryAndCannotBeReplaced)
{
    const QString path = XdgAutostartService::standardEntryPath();
    QDir().mkpath(path);
    XdgAutostartService service(path, "/usr/bin/fernwick");
    EXPECT_EQ(service.status(), LoginItemStatus::notRegistered);
    EXPECT_NE(service.registerItem(), std::nullopt);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(XdgAutostartService, ExecArgumentTable)
{
    const struct
    {
        QString path;
        QString argument;
    } rows[] = {
        {"/usr/bin/fernwick", "/usr/bin/fernwick"},
        {"/home/a b/fernwick", "\"/home/a b/fernwick\""},
        {"/opt/100%/fernwick", "/opt/100%%/fernwick"},
        {"/opt/$HOME/fernwick", "\"/opt/\\\\$HOME/fernwick\""},
        {"/opt/it's/fernwick", "\"/opt/it's/fernwick\""},
        {"/opt/\"q\"/fernwick", "\"/opt/\\\\\"q\\\\\"/fernwick\""},
        {"/opt/back\\slash", "\"/opt/back\\\\\\\\slash\""},
        {"/opt/a`b", "\"/opt/a\\\\`b\""},
        {"/opt/new\nline", "\"/opt/new\\nline\""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(XdgAutostartService::execArgument(row.path), row.argument) << qPrintable(row.path);
}
