#include "platform/UrlOpener.h"

#include "base/Localization.h"
#include "platform/gui/DesktopUrlOpener.h"
#include "support/doubles/RecordingUrlOpener.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>

using namespace fw;
using fw::test::waitUntil;

namespace {

const QUrl kCheckout(QStringLiteral("https://shop.fernwick.example/checkout/3?session=abc"));

// What the user reads: the address whole, to copy it.
void expectNotOpenedAlert(const AlertRequest& alert, const QUrl& url)
{
    EXPECT_EQ(alert.messageText, QLatin1String(UrlOpener::kNotOpenedTitle));
    EXPECT_EQ(alert.informativeText,
              QLatin1String(UrlOpener::kNotOpenedMessage) + QLatin1Char('\n') + url.toString());
    EXPECT_EQ(alert.buttons, QStringList{"OK"});
    EXPECT_EQ(alert.style, AlertStyle::warning);
}

} // namespace

TEST(UrlOpener, AnAddressNothingCouldOpenIsShownToTheUser)
{
    ScriptedAlertPresenter alerts;
    {
        // No opener at all.
        EXPECT_FALSE(UrlOpener::openUrl(kCheckout));
        ASSERT_EQ(alerts.presented().size(), 1);
        expectNotOpenedAlert(alerts.presented().first(), kCheckout);
    }
    RecordingUrlOpener opener;
    const struct
    {
        bool accepts;
        bool told;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        opener.accepts = c.accepts;
        const qsizetype before = alerts.presented().size();
        EXPECT_EQ(UrlOpener::openUrl(kCheckout), c.accepts);
        EXPECT_EQ(alerts.presented().size(), before + (c.told ? 1 : 0)) << c.accepts;
    }
    EXPECT_EQ(opener.opened(), QList<QUrl>(2, kCheckout));
}

TEST(UrlOpener, TheNoticeIsInEveryLanguage)
{
    for (const char* language : {"ar", "en", "es", "fr", "hi", "ja", "ru", "zh-Hans", "zh-Hant"}) {
        const auto tables = Localization::loadTables(QLatin1String(language));
        ASSERT_FALSE(tables.empty()) << language;
        for (const char* key : {UrlOpener::kNotOpenedTitle, UrlOpener::kNotOpenedMessage, "OK"}) {
            const bool found = std::any_of(tables.cbegin(), tables.cend(), [key](const auto& table) {
                return !table->translate(Localization::kContext, key).isEmpty();
            });
            EXPECT_TRUE(found) << language << ": " << key;
        }
    }
}

namespace {

// A desktop whose xdg-open answers with `status`, and notes every address it was given.
class FakeLauncher
{
public:
    explicit FakeLauncher(int status)
        : m_path(qgetenv("PATH"))
    {
        const QString script = m_folder.filePath(QStringLiteral("xdg-open"));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nexit %2\n")
                       .arg(addressesFile())
                       .arg(status)
                       .toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_path);
    }

    ~FakeLauncher() { qputenv("PATH", m_path); }

    QString addressesFile() const { return m_folder.filePath(QStringLiteral("addresses")); }

    QStringList addresses() const
    {
        QFile file(addressesFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};

} // namespace

TEST(DesktopUrlOpener, AnXdgOpenThatFailsLaterStillTellsTheUser)
{
    ScriptedAlertPresenter alerts;
    const struct
    {
        int status;
        bool told;
    } cases[] = {{0, false}, {3, true}, {4, true}};
    for (const auto& c : cases) {
        FakeLauncher launcher(c.status);
        DesktopUrlOpener opener;
        const qsizetype before = alerts.presented().size();
        // Accepted at once: only xdg-open's end tells whether anything opened the address.
        EXPECT_TRUE(opener.open(kCheckout));
        ASSERT_TRUE(waitUntil([&opener] { return opener.runningLaunchers() == 0; })) << c.status;
        EXPECT_EQ(launcher.addresses(), QStringList{kCheckout.toString(QUrl::FullyEncoded)});
        ASSERT_EQ(alerts.presented().size(), before + (c.told ? 1 : 0)) << c.status;
        if (c.told)
            expectNotOpenedAlert(alerts.presented().last(), kCheckout);
    }
}
