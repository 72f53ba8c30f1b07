/*
 * Builds a sheet from a headline and a fixed table of features, with one FeatureView for each
 * entry of the table. The table holds translation keys rather than finished texts: each
 * FeatureView keeps its two keys and translates them itself, while the headline is filled in by
 * retranslate() here. The constructor lays everything out once; a change of language then only
 * replaces texts.
 */
#include "views/settings/AppDescriptionView.h"

#include "views/settings/FeatureView.h"
#include "views/style/Sizes.h"
#include "views/style/TextStyle.h"
#include "views/style/Tr.h"

#include <QLabel>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr int kPadding = int(Sizes::defaultPadding);
constexpr int kSpacing = 24;
constexpr int kHeadlineBottomPadding = 8;
constexpr int kFeatureSpacing = 16;

// Both members point at string literals, which last as long as the program, so a view may keep the
// bare pointers. The order of the table is the order on the page.
struct Feature
{
    const char* title;
    const char* description;
};

// clang-format off
constexpr Feature kFeatures[] = {
    {trNoop("AI-Powered Intelligent Connection"),
     trNoop("Fernwick utilizes cutting-edge AI technology to automatically connect you to the fastest global "
            "network nodes. Experience seamless, ultra-smooth internet browsing without manual server "
            "selection.")},
    {trNoop("Advanced Security and Encryption"),
     trNoop("Protect your online activities with industry-leading encryption standards, including AES-256-GCM, "
            "ChaCha20-Poly1305, TLS 1.3, and QUIC. Fernwick ensures your data is securely transmitted, "
            "safeguarding you from hackers, governments, and ISPs.")},
    {trNoop("Privacy-Centric Design"),
     trNoop("Your privacy is our priority. Fernwick employs Mistvale technology, ensuring no data is ever "
            "written to hard drives. Additionally, we maintain a strict no-activity-logs policy, keeping your "
            "online actions completely anonymous.")},
    {trNoop("Extensive Global Coverage"),
     trNoop("Fernwick offers a vast network of servers in over 20 countries, allowing you to appear virtually "
            "anywhere in the world. Even when you're in regions with strict internet controls, such as China, "
            "Fernwick enables you to bypass firewall restrictions and access your favorite websites and "
            "services seamlessly. Enjoy unrestricted access no matter where you are.")},
    {trNoop("Reliable and High-Speed Infrastructure"),
     trNoop("Fernwick has deployed a vast network of ultra-high-speed servers worldwide, providing you with "
            "unlimited internet access. Enjoy uninterrupted streaming, gaming, and browsing with our stable "
            "and dependable connections.")},
    {trNoop("Secure Tunnel for Complete Protection"),
     trNoop("Fernwick creates a secure tunnel between your device and the internet, protecting you from "
            "snooping, interference, and censorship. Browse with confidence, knowing your connection is safe "
            "and private.")},
    {trNoop("User-Friendly and Simple Setup"),
     trNoop("Connecting to Fernwick is effortless. With a user-friendly interface and one-click connection, "
            "you can secure your internet access without any complicated configurations. Perfect for both "
            "beginners and advanced users.")},
};
// clang-format on

} // namespace

AppDescriptionView::AppDescriptionView(QWidget* parent)
    : Sheet(trNoop("About Fernwick"), Header::centredTitle, parent)
    , m_headline(new QLabel(this))
{
    setObjectName(QStringLiteral("AppDescriptionView"));
    m_headline->setObjectName(QStringLiteral("headline"));
    // As plain text, a translation with characters such as "<" is shown as written and not read as
    // markup.
    m_headline->setTextFormat(Qt::PlainText);
    m_headline->setWordWrap(true);
    TextStyle::apply(m_headline, TextStyle::H4);

    auto* features = new QVBoxLayout;
    features->setContentsMargins(0, 0, 0, 0);
    features->setSpacing(kFeatureSpacing);
    // A new entry in kFeatures is all it takes to show another feature.
    for (const Feature& feature : kFeatures)
        features->addWidget(new FeatureView(feature.title, feature.description, this));

    QVBoxLayout* column = content();
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kSpacing);
    // The headline gets a layout of its own so that its bottom margin adds to the column's
    // spacing: 24 + 8 = 32 pixels lie between it and the first feature, while the features stand
    // 16 apart.
    auto* headline = new QVBoxLayout;
    headline->setContentsMargins(0, 0, 0, kHeadlineBottomPadding);
    headline->addWidget(m_headline);
    column->addLayout(headline);
    column->addLayout(features);
    // Takes up the spare height, so the features stay together at the top of a tall sheet.
    column->addStretch();
    // While the base constructor runs, a virtual call cannot reach this class's override, so the
    // headline has to be filled from here, once its label exists.
    retranslate();
}

AppDescriptionView::~AppDescriptionView() = default;

void AppDescriptionView::retranslate()
{
    Sheet::retranslate();
    // The features need no call from here, as each FeatureView answers the language change in its
    // own changeEvent().
    m_headline->setText(fw::tr("A VPN That's Always Secure, Stable, and Simple."));
}

} // namespace fw
