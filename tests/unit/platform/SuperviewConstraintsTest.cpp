#include "platform/gui/SuperviewConstraints.h"

#include <gtest/gtest.h>
#include <QWidget>

using namespace fw;

TEST(SuperviewConstraints, PinsTheViewWithItsInsetsAlsoAfterAResize)
{
    QWidget parent;
    parent.resize(400, 300);
    auto* view = new QWidget(&parent);
    parent.show();

    SuperviewConstraints* constraints =
        SuperviewConstraints::makeConstraintsToSuperview(view, 10, 20, 30, 40);
    ASSERT_TRUE(constraints);
    using Edge = SuperviewConstraints::Edge;
    const auto list = constraints->constraints();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0].edge, Edge::left);
    EXPECT_EQ(list[0].constant, 20);
    EXPECT_EQ(list[1].edge, Edge::right);
    EXPECT_EQ(list[1].constant, -40);
    EXPECT_EQ(list[2].edge, Edge::top);
    EXPECT_EQ(list[2].constant, 10);
    EXPECT_EQ(list[3].edge, Edge::bottom);
    EXPECT_EQ(list[3].constant, -30);

    // Not active until activated.
    const QRect before = view->geometry();
    parent.resize(401, 301);
    EXPECT_EQ(view->geometry(), before);

    constraints->activate();
    EXPECT_EQ(view->geometry(), QRect(20, 10, 401 - 60, 301 - 40));
    parent.resize(500, 200);
    EXPECT_EQ(view->geometry(), QRect(20, 10, 500 - 60, 200 - 40));
}

TEST(SuperviewConstraints, NoneForAViewWithoutParent)
{
    QWidget orphan;
    EXPECT_EQ(SuperviewConstraints::makeConstraintsToSuperview(&orphan, 1, 2, 3, 4), nullptr);
    EXPECT_EQ(SuperviewConstraints::makeConstraintsToSuperview(nullptr, 1, 2, 3, 4), nullptr);
}
