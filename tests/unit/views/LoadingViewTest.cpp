/*
 * Checks the message of two loading types, and that an overlay fills its parent when first shown
 * and again after the parent is resized.
 */
#include "views/main/LoadingView.h"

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
    // Resized while visible: the overlay has to follow without being shown again.
    page.resize(500, 320);
    EXPECT_EQ(overlay->geometry(), page.rect());
}
