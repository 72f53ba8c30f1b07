/*
 * Builds plan cards from small HTML bodies and checks the texts, colours and clicks they produce.
 * The card picks a badge and a bullet out of the body, and the tests read the resulting labels by
 * object name. Selection is separate from clicking: the card reports clicks, while its selected
 * state changes through setSelected.
 */
#include "views/settings/PlanCard.h"

#include "backend/LumoStore.h"
#include "views/style/Colors.h"
#include "views/style/Theme.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using namespace fw;

namespace {

// The title carries markup and an ampersand on purpose: both must reach the label unchanged.
Plan planWithBody(const QString& body)
{
    Plan plan;
    plan.id = 4;
    plan.title = QStringLiteral("<b>Yearly</b> & more");
    plan.body = body;
    plan.currency = QStringLiteral("US$");
    plan.price = 71.99;
    plan.checkoutUrl = QStringLiteral("https://shop.fernwick.example/checkout/4");
    return plan;
}

QString labelText(const PlanCard& card, const char* name)
{
    const auto* label = card.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

TEST(PlanCard, PricesHaveTwoDecimalsAndAFullStopInEveryLocale)
{
    // 71.994 is rounded to "71.99", and 1234.5 gets no thousands separator.
    const std::pair<double, const char*> prices[] = {
        {9.5, "9.50"}, {12, "12.00"}, {0, "0.00"}, {71.994, "71.99"}, {1234.5, "1234.50"}};
    // A default-constructed QLocale copies the current default. It is restored at the end because
    // the default is process-wide and would carry over into later tests.
    const QLocale before;
    for (const char* locale : {"en_US", "de_DE", "ar_EG", "fr_FR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const auto& [price, text] : prices)
            EXPECT_EQ(PlanCard::priceText(price), QLatin1String(text)) << locale << " " << price;
    }
    QLocale::setDefault(before);
}

TEST(PlanCard, ShowsThePlansTextsAsPlainTextWithBadgeAndBulletOnlyWhenTheBodyHasThem)
{
    const QString badge = QStringLiteral("<span class=\"badge text-bg-light\">Best value</span>");
    // The bullet's text starts after the empty span and ends at the next closing span. The inner
    // <i> tags are part of it and stay visible as characters.
    const QString bullet = QStringLiteral("<ul><li><span class=\"d-inline-block bg-success rounded-circle "
                                          "p-1 gap-2\"></span>Save <i>40%</i></span></li>"
                                          "</ul>");
    struct Case
    {
        QString body;
        const char* badge;
        const char* bullet;
    };
    const Case cases[] = {
        {badge + bullet, "Best value", "Save <i>40%</i>"},
        {badge, "Best value", "<none>"},
        {bullet, "<none>", "Save <i>40%</i>"},
        {QStringLiteral("<p>Nothing to pick out</p>"), "<none>", "<none>"},
    };
    for (const Case& c : cases) {
        PlanCard card(planWithBody(c.body));
        EXPECT_EQ(labelText(card, "title"), QStringLiteral("<b>Yearly</b> & more"));
        EXPECT_EQ(labelText(card, "currency"), QStringLiteral("US$"));
        EXPECT_EQ(labelText(card, "price"), QStringLiteral("71.99"));
        EXPECT_EQ(labelText(card, "perMonth"), QStringLiteral("/ month"));
        EXPECT_EQ(labelText(card, "badge"), QLatin1String(c.badge)) << c.body.toStdString();
        EXPECT_EQ(labelText(card, "bullet"), QLatin1String(c.bullet)) << c.body.toStdString();
        for (const QLabel* label : card.findChildren<QLabel*>()) {
            // QLabel's own default is to detect rich text, so a label with text needs the plain
            // format set explicitly or its markup would be rendered.
            if (!label->text().isEmpty()) {
                EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
            }
        }
    }
}

TEST(PlanCard, AClickAnywhereReportsItButThePageDecidesThePick)
{
    PlanCard card(planWithBody(QString()));
    // The height the card asks for at this width, so that the corner clicked below lies on a fully
    // laid out card.
    card.resize(400, card.heightForWidth(400));
    card.show();
    QSignalSpy clicks(&card, &QAbstractButton::clicked);

    // The press is delivered to the label itself; the card counts it only if the label lets it
    // through.
    QTest::mouseClick(card.findChild<QLabel*>(QStringLiteral("price")), Qt::LeftButton);
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(card.width() - 5, card.height() - 5));
    EXPECT_EQ(clicks.size(), 2);
    EXPECT_FALSE(card.isSelected());

    card.setSelected(true);
    EXPECT_TRUE(card.isSelected());
    // A click on a selected card does not clear the selection either.
    QTest::mouseClick(&card, Qt::LeftButton);
    EXPECT_TRUE(card.isSelected());
}

// The card is a button: labels inside it draw with the button's text role, so the grey must be set there.
TEST(PlanCard, TheCurrencyThePeriodAndTheBulletAreGreyInBothSchemes)
{
    LumoStore store;
    // The theme has to follow this store before the scheme changes below, or the card would not
    // hear of them.
    Theme::shared().follow(store);
    const Plan plan =
        planWithBody(QStringLiteral("<span class=\"d-inline-block bg-success rounded-circle p-1 "
                                    "gap-2\"></span>Save 40%</span></li>"));
    PlanCard card(plan);
    card.show();
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        store.setColorScheme(scheme);
        // Lets queued palette and style work finish before the colours are read.
        QCoreApplication::processEvents();
        for (const char* name : {"currency", "perMonth", "bullet"}) {
            const auto* label = card.findChild<QLabel*>(QLatin1String(name));
            ASSERT_TRUE(label) << name;
            // Asks for the role the label really draws with. A grey set on some other role would
            // fail here.
            EXPECT_EQ(label->palette().color(label->foregroundRole()), Colors::secondaryLabel(scheme))
                << name << " " << int(scheme);
        }
    }
}
