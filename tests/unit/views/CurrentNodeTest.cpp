/*
 * Changes the store step by step and reads the label's text straight after each write.
 */
#include "views/main/CurrentNode.h"

#include "backend/LumoStore.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(CurrentNode, ShowsTheSelectedNodeItsTranslationOrNoServer)
{
    LumoStore store;
    CurrentNode label(store);
    EXPECT_EQ(label.text(), QStringLiteral("No Server"));

    store.setCurrentServerTag(QStringLiteral("HK-01"));
    EXPECT_EQ(label.text(), QStringLiteral("HK-01"));
    store.setNodeNameDict({{"HK-01", "<b>Hong Kong</b> 01"}});
    // The tags are part of the name and come back unaltered.
    EXPECT_EQ(label.text(), QStringLiteral("<b>Hong Kong</b> 01"));

    // Loading covers the selected node without clearing it.
    label.setLoading(true);
    EXPECT_EQ(label.text(), QStringLiteral("Disconnection"));
    label.setLoading(false);
    store.setCurrentServerTag(QString());
    EXPECT_EQ(label.text(), QStringLiteral("No Server"));
}
