/*
 * Shows groups of help links as cards, each row opening its address through WebLink. The
 * constructor takes the table that sections() makes for the current deployment and turns it into
 * widgets once; afterwards only the background and the window title are renewed. Adding a link or
 * a group means extending that table, as the layout follows from it.
 */
#include "views/settings/HelpView.h"

#include "base/Deployment.h"
#include "system/desktop/WebLink.h"
#include "views/settings/SectionHeader.h"
#include "views/style/Card.h"
#include "views/style/CardRow.h"
#include "views/style/Colors.h"
#include "views/style/PageScrollArea.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr int kPagePadding = 30;
constexpr int kSectionSpacing = 20;
// Below every group but the last, on top of the spacing.
constexpr int kSectionBottomPadding = 20;
constexpr auto kLinkSymbol = "arrow.up.right.square";

} // namespace

// Builds the link table from the given deployment alone. Titles stay untranslated keys, and the
// addresses are documentation pages except for the refund link, which the deployment supplies
// itself.
QList<HelpView::Section> HelpView::sections(const Deployment& deployment)
{
    const auto document = [&deployment](const char* path) {
        return deployment.documentationURL(QLatin1String(path));
    };
    return {
        {trNoop("Getting Started"), {{trNoop("How to use"), document("/")}}},
        {trNoop("Frequently Asked Questions"),
         {{trNoop("Frequently Asked Questions"), document("/help-center/faq")},
          {trNoop("Missing a Purchase"), document("/help-center/faq/missing-a-purchase")},
          {trNoop("Cancel a Subscription"), document("/help-center/faq/cancel-a-subscription")}}},
        {trNoop("Support"),
         {{trNoop("Request a Refund"), deployment.refundURL()},
          {trNoop("Contact Support"), document("/help-center/contact-us")}}},
    };
}

HelpView::HelpView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HelpView"));

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kPagePadding, kPagePadding, kPagePadding, kPagePadding);
    column->setSpacing(kSectionSpacing);

    const QList<Section> groups = sections(Deployment::current());
    for (qsizetype i = 0; i < groups.size(); ++i) {
        auto* section = new QWidget(content);
        auto* box = new QVBoxLayout(section);
        // With three groups, the first two get 20 below plus the column's spacing of 20, so 40
        // separates neighbouring groups; the last gets 0.
        box->setContentsMargins(0, 0, 0, i + 1 < groups.size() ? kSectionBottomPadding : 0);
        box->setSpacing(0);
        box->addWidget(new SectionHeader(groups[i].header, section));
        auto* card = new Card(Card::Fill::raised, section);
        for (const Link& link : groups[i].links) {
            auto* row = new CardRow(link.title, QLatin1String(kLinkSymbol), card);
            // The object name is the untranslated title, so a row can be found by the same name in
            // any interface language.
            row->setObjectName(QLatin1String(link.title));
            // `link` refers into the local table, which ends with the constructor, so the click
            // handler needs its own copy of the address.
            const QUrl address = link.address;
            connect(row, &QAbstractButton::clicked, this, [address] { WebLink::open(address); });
            card->addRow(row);
        }
        box->addWidget(card);
        column->addWidget(section);
    }
    column->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageScrollArea(content, this));

    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
    retranslate();
}

HelpView::~HelpView() = default;

void HelpView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Colors::windowBackground(Theme::current()));
}

void HelpView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// Sets the window title alone; headers and rows were given their translation keys when they were
// built.
void HelpView::retranslate()
{
    setWindowTitle(fw::tr("How to use"));
}

} // namespace fw
