#include "views/main/LoadingView.h"

#include "backend/LumoStore.h"
#include "views/main/CurrentNode.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(LoadingView, MessagesKeepTheirPunctuationAndTheViewCoversItsParent)
{
    EXPECT_EQ(LoadingView(LoadingType::Loading).message(), QStringLiteral("Loading..."));
    const QString process = LoadingView(LoadingType::Process).message();
    EXPECT_EQ(process, QString::fromUtf8("We\u2019re diligently processing your request. Please wait\u2026"));

    QWidget page;
    page.resize(400, 300);
    auto* overlay = new LoadingView(LoadingType::Process, &page);
    page.show();
    EXPECT_EQ(overlay->geometry(), page.rect());
    page.resize(500, 320);
    EXPECT_EQ(overlay->geometry(), page.rect());
}

TEST(CurrentNode, ShowsTheSelectedNodeItsTranslationOrNoServer)
{
    LumoStore store;
    CurrentNode label(store);
    EXPECT_EQ(label.text(), QStringLiteral("No Server"));

    store.setCurrentServerTag(QStringLiteral("HK-01"));
    EXPECT_EQ(label.text(), QStringLiteral("HK-01"));
    store.setNodeNameDict({{"HK-01", "<b>Hong Kong</b> 01"}});
    EXPECT_EQ(label.text(), QStringLiteral("<b>Hong Kong</b> 01"));

    label.setLoading(true);
    EXPECT_EQ(label.text(), QStringLiteral("Disconnection"));
    label.setLoading(false);
    store.setCurrentServerTag(QString());
    EXPECT_EQ(label.text(), QStringLiteral("No Server"));
}
