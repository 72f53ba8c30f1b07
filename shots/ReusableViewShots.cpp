// The reusable views that other screens embed: the server list (with servers, without servers for a
// member and for a free account), the mascot at rest and in the middle of its jump, the flipping word at
// rest and half turned, and the web document view with a page loaded from a local server.

#include "backend/LumoStore.h"
#include "ShotRegistry.h"
#include "views/main/SeverListView.h"
#include "views/style/AnimatedSVGView.h"
#include "views/style/Colors.h"
#include "views/style/FlippingText.h"
#include "views/style/Icons.h"
#include "views/style/Sizes.h"
#include "views/style/TextStyle.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"
#include "views/style/WebView.h"
#include "views/style/WebViewContainer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QHttpServer>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {

using namespace fw;

constexpr int kListWidth = 320;
constexpr int kListHeight = 360;
constexpr int kMascotSize = 160;
constexpr int kWebWidth = 480;
constexpr int kWebHeight = 360;
constexpr int kMargin = 16;
// How long a scene may wait for its page from the local server.
constexpr int kPageWaitMs = 5000;

// The window background of the scheme behind a scene's content.
class Backdrop : public QWidget
{
public:
    Backdrop() = default;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::current() == ColorScheme::dark ? Colors::darkBackground()
                                                                       : Colors::lightBackground());
    }
};

ServerRows sampleServers()
{
    ServerRows rows;
    const std::pair<const char*, const char*> nodes[] = {
        {"hk-01", "vmess"}, {"jp-tokyo-02", "trojan"},        {"us-west-03", "shadowsocks"},
        {"sg-04", "vless"}, {"de-frankfurt-05", "hysteria2"},
    };
    for (const auto& [name, type] : nodes)
        rows.insert(QLatin1String(name), ServerItem{QLatin1String(name), QLatin1String(type), 0});
    return rows;
}

QWidget* serverList(shots::ShotContext& context, bool vip, bool withServers)
{
    LumoStore& store = context.store;
    // The scenes after this one find the store as it was.
    const Account account = store.account();
    const ServerRows servers = store.servers();
    const QStringList tags = store.outboundTags();
    const NodeNameDict names = store.nodeNameDict();

    Account shown = account;
    shown.is_vip = vip;
    store.setAccount(shown);
    store.setServers(withServers ? sampleServers() : ServerRows());
    store.setOutboundTags(withServers
                              ? QStringList{"jp-tokyo-02", "hk-01", "us-west-03", "sg-04", "de-frankfurt-05"}
                              : QStringList());
    // Display names from the session's translations; one node keeps its raw name.
    store.setNodeNameDict({{"hk-01", QStringLiteral("Hong Kong 01")},
                           {"jp-tokyo-02", QStringLiteral("Japan · Tokyo 02")},
                           {"us-west-03", QStringLiteral("United States · West 03")},
                           {"sg-04", QStringLiteral("Singapore 04")}});
    auto* list = new SeverListView(store);
    list->setFixedHeight(kListHeight);
    QObject::connect(list, &QObject::destroyed, &store, [&store, account, servers, tags, names] {
        store.setAccount(account);
        store.setServers(servers);
        store.setOutboundTags(tags);
        store.setNodeNameDict(names);
    });
    return list;
}

QWidget* mascot(double jumpProgress)
{
    auto* backdrop = new Backdrop;
    auto* layout = new QHBoxLayout(backdrop);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    auto* view = new AnimatedSVGView(QLatin1String(Icons::kLogo), false, jumpProgress > 0);
    view->setFixedSize(kMascotSize, kMascotSize);
    layout->addWidget(view);
    if (jumpProgress > 0) {
        // The jump is attached in a later turn of the main queue; it goes on from the wanted moment, and
        // the pictures are taken within a few milliseconds.
        QApplication::processEvents();
        if (auto* jump = view->findChild<QVariantAnimation*>(QLatin1String(AnimatedSVGView::kLoopKey)))
            jump->setCurrentTime(int(jump->duration() * jumpProgress));
    }
    return backdrop;
}

// One word at rest and one half turned, as the landing screen shows them between two words.
class FlippingPair final : public Backdrop
{
public:
    FlippingPair()
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
        const QStringList words = {QStringLiteral(" Hopping"), QStringLiteral(" Jumping")};
        layout->addWidget(new FlippingText(words, this));
        auto* turning = new FlippingText(words, this);
        layout->addWidget(turning);
        // Halfway through the turn out, as the timer's first tick leaves it.
        auto* turn = turning->findChild<QVariantAnimation*>();
        turn->setStartValue(0.0);
        turn->setEndValue(FlippingText::kFlippedAngle);
        turn->setDuration(2);
        turn->setCurrentTime(1);
    }
};

QWidget* webView()
{
    auto* backdrop = new Backdrop;
    auto* server = new QHttpServer(backdrop);
    server->route(QStringLiteral("/legal/terms-of-use"), [] {
        return QHttpServerResponse(
            QByteArrayLiteral("text/html"),
            QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Terms of Use</title>"
                              "</head><body><h1>Terms of Use</h1><p>These terms govern the use of the "
                              "service. By signing in you accept them.</p><h2>1. The service</h2><p>The "
                              "subscription gives access to the nodes listed in the application while it "
                              "is active.</p><p>Questions: <a href=\"https://support.fernwick.example/\">"
                              "support</a> or <a href=\"/legal/privacy-policy\">our privacy policy</a>."
                              "</p></body></html>"));
    });
    const quint16 port = server->listen(QHostAddress::LocalHost);

    auto* layout = new QVBoxLayout(backdrop);
    layout->setContentsMargins(0, kMargin, 0, 0);
    auto* heading = new QLabel(backdrop);
    heading->setTextFormat(Qt::PlainText);
    heading->setContentsMargins(kMargin, 0, kMargin, 0);
    TextStyle::apply(heading, TextStyle::H4);
    layout->addWidget(heading);
    auto* container = new WebViewContainer(
        QLatin1String(trNoop("Loading...")),
        QUrl(QStringLiteral("http://127.0.0.1:%1/legal/terms-of-use").arg(port)), backdrop);
    QObject::connect(container, &WebViewContainer::titleChanged, heading, &QLabel::setText);
    heading->setText(container->title());
    layout->addWidget(container);
    backdrop->setFixedHeight(kWebHeight);

    const QDeadlineTimer deadline(kPageWaitMs);
    while (container->isLoading() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return backdrop;
}

const shots::ShotRegistry::Registration serverListScene{
    {QStringLiteral("server-list"),
     [](shots::ShotContext& c) -> QWidget* { return serverList(c, true, true); }, kListWidth}};
const shots::ShotRegistry::Registration serverListEmptyScene{
    {QStringLiteral("server-list-empty"),
     [](shots::ShotContext& c) -> QWidget* { return serverList(c, true, false); }, kListWidth}};
const shots::ShotRegistry::Registration serverListFreeScene{
    {QStringLiteral("server-list-free"),
     [](shots::ShotContext& c) -> QWidget* { return serverList(c, false, false); }, kListWidth}};
const shots::ShotRegistry::Registration mascotRestScene{
    {QStringLiteral("mascot-rest"), [](shots::ShotContext&) -> QWidget* { return mascot(0); }, 0}};
const shots::ShotRegistry::Registration mascotJumpScene{
    {QStringLiteral("mascot-jump"), [](shots::ShotContext&) -> QWidget* { return mascot(0.25); }, 0}};
const shots::ShotRegistry::Registration flippingTextScene{
    {QStringLiteral("flipping-text"), [](shots::ShotContext&) -> QWidget* { return new FlippingPair; }, 0}};
const shots::ShotRegistry::Registration webViewScene{
    {QStringLiteral("web-view"), [](shots::ShotContext&) -> QWidget* { return webView(); }, kWebWidth}};

} // namespace
