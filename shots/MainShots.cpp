// The menu-bar window and its reusable views: the popup signed out and signed in with nodes, the node
// list open, the loading view over a page, and the three preference menus open.

#include "backend/LumoStore.h"
#include "ShotRegistry.h"
#include "ShotWindows.h"
#include "support/doubles/IdleMenuBarCore.h"
#include "views/main/ColorSelectMenu.h"
#include "views/main/LanguageSelectMenu.h"
#include "views/main/LoadingView.h"
#include "views/main/RegionSelectMenu.h"
#include "views/main/ServerSelect.h"
#include "views/main/TaskMenuBarView.h"
#include "views/style/Colors.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

using namespace fw;

constexpr int kPreferenceWidth = 300;
constexpr int kLoadingWidth = 420;
// The loading scene has a fixed size hint; its width also goes into the registration, so both must
// use the same constant.
constexpr int kLoadingHeight = 300;

// Works on the store alone, so call it before the view is built: the view then starts from the
// signed-out values.
void signOut(LumoStore& store)
{
    store.setIsFirstLoading(false);
    store.setIsLogin(false);
    store.setIsUpdateAvailable(false);
}

// Builds the popup over a core made for the given state. The store must already hold the scene's
// account, since nothing here changes it.
TaskMenuBarView* menuBar(shots::ShotContext& context, MenuBarCore::State state)
{
    // The view takes the core by reference, so the core has to exist first; until setParent()
    // below it has no owner.
    auto* core = new IdleMenuBarCore(state);
    // The binding reads true every time and drops whatever is written to it, so the view cannot
    // switch it off.
    auto* view =
        new TaskMenuBarView(context.store, *core, Binding<bool>([] { return true; }, [](const bool&) {}),
                            QStringLiteral("Rule"), false, false);
    // The core goes with the view.
    core->setParent(view);
    return view;
}

// A page in the window colours, so the loading view has something to darken.
class Page final : public QWidget
{
public:
    Page()
    {
        auto* layout = new QVBoxLayout(this);
        m_text = new QLabel(this);
        m_text->setWordWrap(true);
        layout->addWidget(m_text);
        layout->addStretch();
        // Needs m_text, so it comes after the label is created.
        retranslate();
    }

    QSize sizeHint() const override { return QSize(kLoadingWidth, kLoadingHeight); }
    bool hasHeightForWidth() const override { return false; }

protected:
    // The label's text is a plain string once set, so a language change has to fetch the
    // translation again.
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LanguageChange)
            retranslate();
    }

    void paintEvent(QPaintEvent*) override
    {
        // The scheme is read on each paint, so a repaint after a theme change takes the new colour
        // without any stored state.
        QPainter painter(this);
        painter.fillRect(rect(), Theme::current() == ColorScheme::dark ? Colors::darkBackground()
                                                                       : Colors::lightBackground());
    }

private:
    void retranslate() { m_text->setText(fw::tr("Node List")); }

    QLabel* m_text;
};

// The three preference menus open, one under the other.
class PreferenceMenus final : public QWidget
{
public:
    // Each menu reads the same store, so the regions and the selection must be in it before this
    // constructor runs.
    explicit PreferenceMenus(LumoStore& store)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* color = new ColorSelectMenu(store, this);
        auto* language = new LanguageSelectMenu(store, this);
        auto* region = new RegionSelectMenu(store, this);
        // A braced list in a range-for needs one element type; the three pointers differ, hence
        // the casts to their common base.
        for (PreferenceMenu* menu :
             {static_cast<PreferenceMenu*>(color), static_cast<PreferenceMenu*>(language),
              static_cast<PreferenceMenu*>(region)}) {
            menu->setMenuExpanded(true);
            layout->addWidget(menu);
        }
        // The stretch takes the spare height, so the menus keep their own heights at the top when
        // the widget is taller than they are.
        layout->addStretch();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Colors::secondaryBackground(Theme::current()));
    }
};

const shots::ShotRegistry::Registration signedOut{
    {QStringLiteral("menu-bar-signed-out"), [](shots::ShotContext& context) -> QWidget* {
         // Signing out comes first, so the popup is built from a store that is already signed out.
         signOut(context.store);
         return menuBar(context, MenuBarCore::State::stopped);
     }}};

const shots::ShotRegistry::Registration signedIn{
    {QStringLiteral("menu-bar-signed-in"), [](shots::ShotContext& context) -> QWidget* {
         // The account goes into the store before the popup is built, and the core is in the
         // running state to match.
         shots::ShotWindows::signIn(context.store, shots::ShotWindows::emailAccount());
         return menuBar(context, MenuBarCore::State::running);
     }}};

const shots::ShotRegistry::Registration nodeList{
    {QStringLiteral("menu-bar-node-list"), [](shots::ShotContext& context) -> QWidget* {
         shots::ShotWindows::signIn(context.store, shots::ShotWindows::emailAccount());
         TaskMenuBarView* view = menuBar(context, MenuBarCore::State::running);
         // The list belongs to the finished popup, so it can be opened only after menuBar()
         // returns.
         view->serverSelect()->setServerMenuExpanded(true);
         return view;
     }}};

const shots::ShotRegistry::Registration loading{{QStringLiteral("loading-view"),
                                                 [](shots::ShotContext&) -> QWidget* {
                                                     auto* page = new Page;
                                                     // The page and its label exist before the loading
                                                     // view is put on them; only the page is returned, as
                                                     // the root of the scene.
                                                     new LoadingView(LoadingType::Process, page);
                                                     return page;
                                                 },
                                                 kLoadingWidth}};

const shots::ShotRegistry::Registration preferences{
    {QStringLiteral("preference-menus"),
     [](shots::ShotContext& context) -> QWidget* {
         // The list is set before the selection, so "hk" is already among the regions when it is
         // selected.
         context.store.setRegionList({QStringLiteral("us"), QStringLiteral("hk"), QStringLiteral("jp")});
         context.store.setSelectedRegion(QStringLiteral("hk"));
         return new PreferenceMenus(context.store);
     },
     kPreferenceWidth}};

} // namespace
