#include "views/account/DeleteAccountSheet.h"

#include "backend/LumoStore.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/TestEnvironment.h"
#include "views/account/AccountDeletion.h"
#include "views/account/AccountRequests.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

using namespace fw;
using fw::test::waitUntil;

// The sheet's first step in both of its forms: an e-mail account proves itself with its password, an
// account made through Apple has none, so its form shows no password field and sends an empty one.
TEST(DeleteAccountSheet, ThePasswordStepOfEachKindOfAccount)
{
    const struct
    {
        const char* name;
        bool isOAuth;
        const char* typed;
        bool passwordShown;
        bool deleteEnabled;
    } rows[] = {
        {"e-mail account, nothing typed", false, "", true, false},
        {"e-mail account", false, "Secret-1", true, true},
        {"Apple account", true, "", false, true},
    };
    LumoStore store;
    ScriptedAlertPresenter alerts;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<QString> sentPassword;
        AccountRequests requests;
        requests.deleteAccount = [&sentPassword](JsonResolver resolve, const QString& password) {
            sentPassword = password;
            resolve(JsonAnswer::fulfilled(QJsonObject{{"delete", true}}, 200));
        };
        DeleteAccountSheet sheet(store, requests, row.isOAuth);
        sheet.show();
        auto* password = sheet.findChild<QLineEdit*>(QStringLiteral("passwordField"));
        auto* remove = sheet.findChild<QAbstractButton*>(QStringLiteral("deleteButton"));
        ASSERT_TRUE(password && remove);
        if (row.passwordShown)
            QTest::keyClicks(password, QLatin1String(row.typed));
        EXPECT_EQ(password->isVisible(), row.passwordShown);
        EXPECT_EQ(remove->isEnabled(), row.deleteEnabled);
        if (!row.deleteEnabled)
            continue;

        // "Delete" in the confirmation sends the first step, and the mailed code is asked for next.
        alerts.answers = {AccountDeletion::kDeleteButton};
        QTest::mouseClick(remove, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return sheet.isAtCodeStep(); }));
        EXPECT_EQ(sentPassword, QString::fromLatin1(row.typed));
        // The code's field is narrow and centred in the sheet.
        auto* code = sheet.findChild<QLineEdit*>(QStringLiteral("codeField"));
        ASSERT_TRUE(code && code->isVisible());
        QCoreApplication::processEvents();
        EXPECT_LE(code->width(), 200);
        EXPECT_LE(std::abs(code->geometry().center().x() - sheet.rect().center().x()), 1);
    }
}
