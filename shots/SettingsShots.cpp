// The settings window as it opens: signed in on each of its pages (the sidebar beside the page), and
// signed out (the page alone); the about page's two sheets; the General page with the region alert over
// it. Pages that ask the backend get canned answers; the two documents come from a local server.

#include "app/SettingsPages.h"
#include "backend/LumoStore.h"
#include "CannedAnswers.h"
#include "PageFrame.h"
#include "ShotRegistry.h"
#include "system/update/UpdaterManager.h"
#include "views/settings/AboutView.h"
#include "views/settings/AppDescriptionView.h"
#include "views/settings/ConfigureView.h"
#include "views/settings/GeneralConfigModel.h"
#include "views/settings/GeneralConfigView.h"
#include "views/settings/OpenSourceLibsView.h"
#include "views/style/Sheet.h"
#include "views/style/WebViewContainer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHttpServer>
#include <QVBoxLayout>

namespace {

using namespace fw;

// The detail column of the window as it opens.
constexpr QSize kDetailSize{460, ConfigureView::kMinimumHeight};
// How long a scene may wait for a document from the local server.
constexpr int kPageWaitMs = 5000;

QByteArray document(const char* title, const char* body)
{
    return QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") + title +
           QByteArrayLiteral("</title></head><body><h1>") + title + QByteArrayLiteral("</h1>") + body +
           QByteArrayLiteral("</body></html>");
}

// The window's content at the size the window opens with, signed in or out as the scene wants, showing
// `page` (none: the page the window opens on). The store is given back as the scene found it.
class SettingsWindowScene final : public QWidget
{
public:
    SettingsWindowScene(LumoStore& store, bool signedIn, std::optional<PageType> page)
        : m_store(store)
        , m_wasSignedIn(store.isLogin())
        , m_updater(QStringLiteral("1.0.0"))
        , m_server(new QHttpServer(this))
    {
        m_server->route(QStringLiteral("/legal/terms-of-use"), [] {
            return QHttpServerResponse(
                QByteArrayLiteral("text/html"),
                document("Terms of Use", "<p>These terms govern the use of the service. By signing in you "
                                         "accept them.</p><h2>1. The service</h2><p>The subscription gives "
                                         "access to the nodes listed in the application while it is "
                                         "active.</p>"));
        });
        m_server->route(QStringLiteral("/legal/privacy-policy"), [] {
            return QHttpServerResponse(
                QByteArrayLiteral("text/html"),
                document("Privacy Policy", "<p>We keep no logs of the sites you visit.</p><h2>What we "
                                           "store</h2><p>Your e-mail address and your subscription.</p>"));
        });
        const quint16 port = m_server->listen(QHostAddress::LocalHost);

        SettingsPages::Sources sources{[](JsonResolver resolve) { resolve(shots::planCatalogue()); },
                                       [](JsonResolver, const QString&) {}, &m_updater,
                                       [port](const QString& path) {
                                           return QUrl(
                                               QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
                                       }};
        m_view = new ConfigureView(store, SettingsPages::maker(store, std::move(sources)));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);

        store.setIsLogin(signedIn);
        setAttribute(Qt::WA_DontShowOnScreen);
        show();
        if (page)
            store.setSelectPage(*page);
        const QDeadlineTimer deadline(kPageWaitMs);
        while (!deadline.hasExpired()) {
            auto* web = qobject_cast<WebViewContainer*>(m_view->page());
            if (!web || !web->isLoading())
                break;
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }

    ~SettingsWindowScene() override { m_store.setIsLogin(m_wasSignedIn); }

    ConfigureView* view() const { return m_view; }

    QSize sizeHint() const override
    {
        return QSize(ConfigureView::kMinimumWidth, ConfigureView::kMinimumHeight)
            .expandedTo(minimumSizeHint());
    }
    bool hasHeightForWidth() const override { return false; }

private:
    LumoStore& m_store;
    bool m_wasSignedIn;
    UpdaterManager m_updater;
    QHttpServer* m_server;
    ConfigureView* m_view = nullptr;
};

QWidget* windowOn(shots::ShotContext& context, std::optional<PageType> page, bool signedIn = true)
{
    return new SettingsWindowScene(context.store, signedIn, page);
}

// The about page with one of its sheets open: the sheet is the picture.
template<typename Sheet> QWidget* aboutSheet(shots::ShotContext& context)
{
    auto* scene = new SettingsWindowScene(context.store, true, PageType::about);
    auto* about = qobject_cast<AboutView*>(scene->view()->page());
    if constexpr (std::is_same_v<Sheet, AppDescriptionView>)
        about->toggleAppDescription();
    else
        about->toggleOpenSourceCredits();
    QWidget* sheet = std::is_same_v<Sheet, AppDescriptionView>
                         ? static_cast<QWidget*>(about->appDescription())
                         : about->openSourceCredits();
    // The sheet goes with the scene.
    sheet->setAttribute(Qt::WA_DeleteOnClose, false);
    sheet->setParent(nullptr);
    sheet->setAttribute(Qt::WA_DontShowOnScreen);
    QObject::connect(sheet, &QObject::destroyed, scene, &QObject::deleteLater);
    return sheet;
}

// The General page at the detail column's size with the region alert up: the region in use and the one
// picked, waiting for "Confirm". The store gets its regions back when the scene goes.
QWidget* regionAlert(shots::ShotContext& context)
{
    LumoStore& store = context.store;
    const QStringList regions = store.regionList();
    const std::optional<QString> current = store.currentRegion();
    store.setRegionList({QStringLiteral("US"), QStringLiteral("JP"), QStringLiteral("HK")});
    store.setCurrentRegion(QStringLiteral("US"));
    auto* updater = new UpdaterManager(QStringLiteral("1.0.0"));
    auto* page = new GeneralConfigView(store, *updater);
    page->model().pickRegion(QStringLiteral("JP"));
    auto* frame =
        new shots::PageFrame(page, kDetailSize, [page] { return page->model().regionChangeAlert(); });
    updater->setParent(frame);
    QObject::connect(frame, &QObject::destroyed, [&store, regions, current] {
        store.setRegionList(regions);
        store.setCurrentRegion(current);
    });
    return frame;
}

const shots::ShotRegistry::Registration signedOut{
    {QStringLiteral("settings-window-signed-out"),
     [](shots::ShotContext& c) -> QWidget* { return windowOn(c, std::nullopt, false); }, 0}};
const shots::ShotRegistry::Registration opened{
    {QStringLiteral("settings-window-general"),
     [](shots::ShotContext& c) -> QWidget* { return windowOn(c, std::nullopt); }, 0}};
const shots::ShotRegistry::Registration account{
    {QStringLiteral("settings-window-account"),
     [](shots::ShotContext& c) -> QWidget* { return windowOn(c, PageType::account); }, 0}};
const shots::ShotRegistry::Registration subscription{
    {QStringLiteral("settings-window-subscription"),
     [](shots::ShotContext& c) -> QWidget* { return windowOn(c, PageType::subscription); }, 0}};
const shots::ShotRegistry::Registration help{
    {QStringLiteral("settings-window-help"),
     [](shots::ShotContext& c) -> QWidget* { return windowOn(c, PageType::help); }, 0}};
const shots::ShotRegistry::Registration feedback{
    {QStringLiteral("settings-window-feedback"),
     [](shots::ShotContext& c) -> QWidget* { return windowOn(c, PageType::feedback); }, 0}};
const shots::ShotRegistry::Registration terms{
    {QStringLiteral("settings-window-terms"),
     [](shots::ShotContext& c) -> QWidget* { return windowOn(c, PageType::terms); }, 0}};
const shots::ShotRegistry::Registration privacy{
    {QStringLiteral("settings-window-privacy"),
     [](shots::ShotContext& c) -> QWidget* { return windowOn(c, PageType::privacy); }, 0}};
const shots::ShotRegistry::Registration about{
    {QStringLiteral("settings-window-about"),
     [](shots::ShotContext& c) -> QWidget* { return windowOn(c, PageType::about); }, 0}};
const shots::ShotRegistry::Registration description{
    {QStringLiteral("settings-about-description"),
     [](shots::ShotContext& c) -> QWidget* { return aboutSheet<AppDescriptionView>(c); },
     Sheet::kScrollingSize.width()}};
const shots::ShotRegistry::Registration credits{
    {QStringLiteral("settings-about-credits"),
     [](shots::ShotContext& c) -> QWidget* { return aboutSheet<OpenSourceLibsView>(c); },
     Sheet::kScrollingSize.width()}};

const shots::ShotRegistry::Registration region{
    {QStringLiteral("settings-general-region-alert"),
     [](shots::ShotContext& c) -> QWidget* { return regionAlert(c); }, 0}};

} // namespace
