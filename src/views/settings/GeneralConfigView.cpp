/*
 * Builds the General page and keeps its widgets in step with the store, the model and the login
 * item. User input goes out through the menus' and buttons' signals to the store or the model;
 * changes come back through the store's signals into the sync functions, which set the widgets
 * again. Region picks take a detour through an alert, and the model writes them only once
 * confirmed. A language change runs retranslate(), which renews the texts and then everything
 * derived from them.
 */
#include "views/settings/GeneralConfigView.h"

#include "backend/LumoStore.h"
#include "backend/PreferredLanguage.h"
#include "base/AlertPresenter.h"
#include "system/desktop/LoginServiceKit.h"
#include "views/settings/GeneralConfigModel.h"
#include "views/settings/SectionHeader.h"
#include "views/settings/UpdateRow.h"
#include "views/style/Colors.h"
#include "views/style/Divider.h"
#include "views/style/PageScrollArea.h"
#include "views/style/Theme.h"
#include "views/style/ToggleSwitch.h"
#include "views/style/Tr.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr int kPagePadding = 30;
constexpr int kSectionSpacing = 20;
constexpr int kRowVerticalPadding = 12;
constexpr int kRowHorizontalPadding = 16;
// Position of "Confirm" in the button list that GeneralConfigModel::regionChangeAlert() builds;
// the two must change together.
constexpr int kConfirmButton = 0;

// Stacks a header and its rows without gaps. Header and rows arrive without a parent, and adding
// them to the layout makes them children of the box.
QWidget* section(QWidget* parent, QLabel* header, const QList<QWidget*>& rows)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    for (QWidget* row : rows)
        column->addWidget(row);
    return box;
}

QComboBox* menu(const char* name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedWidth(GeneralConfigView::kMenuWidth);
    // Takes the size hint from the minimum contents length instead of the entries, so a long
    // region name does not ask for more room.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

} // namespace

GeneralConfigView::GeneralConfigView(LumoStore& store, UpdaterManager& updater, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_model(new GeneralConfigModel(store, updater, this))
    , m_generalHeader(new SectionHeader(trNoop("General")))
    , m_networkHeader(new SectionHeader(trNoop("Advanced Network")))
    , m_launchTitle(new QLabel)
    , m_launchSwitch(new ToggleSwitch)
    , m_languageTitle(new QLabel)
    , m_languageMenu(menu("languageMenu", nullptr))
    , m_colorTitle(new QLabel)
    , m_colorMenu(menu("colorMenu", nullptr))
    , m_updateRow(new UpdateRow)
    , m_regionTitle(new QLabel)
    , m_regionMenu(menu("regionMenu", nullptr))
{
    setObjectName(QStringLiteral("GeneralConfigView"));
    m_launchSwitch->setObjectName(QStringLiteral("launchAtLogin"));
    m_updateRow->setObjectName(QStringLiteral("updateButton"));

    // The item data holds the code that is written to the store, and syncLanguage() finds the
    // entry by it. These display names are set once and retranslate() leaves them alone.
    for (const QString& code : GeneralConfigModel::languageCodes())
        m_languageMenu->addItem(PreferredLanguage::languageDisplayName(code), code);
    // Only the untranslated name is stored here, as item data; retranslate() fills in the visible
    // text.
    for (const QString& name : GeneralConfigModel::colorNames())
        m_colorMenu->addItem(QString(), name);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kPagePadding, kPagePadding, kPagePadding, kPagePadding);
    column->setSpacing(kSectionSpacing);
    column->addWidget(
        section(content, m_generalHeader,
                {makeRow(m_launchTitle, m_launchSwitch), makeRow(m_languageTitle, m_languageMenu),
                 makeRow(m_colorTitle, m_colorMenu), m_updateRow}));
    // Across the page between the two sections, inset like the rows.
    auto* dividerBox = new QHBoxLayout;
    dividerBox->setContentsMargins(kRowHorizontalPadding, 0, kRowHorizontalPadding, 0);
    dividerBox->addWidget(new Divider(Qt::Horizontal, content));
    column->addLayout(dividerBox);
    column->addWidget(section(content, m_networkHeader, {makeRow(m_regionTitle, m_regionMenu)}));
    column->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageScrollArea(content, this));

    connect(m_launchSwitch, &ToggleSwitch::switchRequested, this, &GeneralConfigView::switchLaunchAtLogin);
    // QComboBox emits `activated` only for a user's choice, so the sync functions can move the
    // selection without writing back to the store.
    connect(m_languageMenu, &QComboBox::activated, this,
            [this](int index) { m_store.setLocaleIdentifier(m_languageMenu->itemData(index).toString()); });
    connect(m_colorMenu, &QComboBox::activated, this,
            [this](int index) { m_store.setCurrentColor(m_colorMenu->itemData(index).toString()); });
    connect(m_regionMenu, &QComboBox::activated, this, &GeneralConfigView::regionPicked);
    connect(m_updateRow, &QAbstractButton::clicked, m_model, &GeneralConfigModel::checkForUpdates);

    connect(&m_store, &LumoStore::localeIdentifierChanged, this, &GeneralConfigView::syncLanguage);
    connect(&m_store, &LumoStore::currentColorChanged, this, &GeneralConfigView::syncColor);
    // Both the list and the current region decide which entries exist, because a current region
    // outside the list gets an entry of its own; hence either change rebuilds the menu.
    connect(&m_store, &LumoStore::regionListChanged, this, &GeneralConfigView::rebuildRegions);
    connect(&m_store, &LumoStore::currentRegionChanged, this, &GeneralConfigView::rebuildRegions);
    connect(&m_store, &LumoStore::isUpdateAvailableChanged, this, &GeneralConfigView::syncUpdate);
    connect(&m_store, &LumoStore::latestVersionChanged, this, &GeneralConfigView::syncUpdate);
    connect(m_model, &GeneralConfigModel::isCheckingUpdateChanged, m_updateRow, &UpdateRow::setBusy);
    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));

    // Sets the two states that retranslate() does not cover. The colour, region and update widgets
    // get their first values inside retranslate().
    syncLanguage();
    readLaunchAtLogin();
    retranslate();
}

GeneralConfigView::~GeneralConfigView() = default;

// Lays out one row with the title at the leading edge and the control pushed to the trailing edge
// by the stretch. Both widgets become children of the row. Plain text format keeps a translation
// with markup characters from being rendered as rich text.
QWidget* GeneralConfigView::makeRow(QLabel* title, QWidget* trailing)
{
    auto* row = new QWidget;
    title->setTextFormat(Qt::PlainText);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(kRowHorizontalPadding, kRowVerticalPadding, kRowHorizontalPadding,
                             kRowVerticalPadding);
    line->addWidget(title);
    line->addStretch(1);
    line->addWidget(trailing);
    return row;
}

void GeneralConfigView::retranslate()
{
    setWindowTitle(fw::tr("Setting"));
    m_launchTitle->setText(fw::tr("Launch at login"));
    m_languageTitle->setText(fw::tr("App Language"));
    m_colorTitle->setText(fw::tr("Color Scheme"));
    m_regionTitle->setText(fw::tr("Select Region"));
    // The item data is the translation key and never changes, so the texts can be replaced in
    // place, whatever language they were in before.
    for (int i = 0; i < m_colorMenu->count(); ++i)
        m_colorMenu->setItemText(i, fw::tr(m_colorMenu->itemData(i).toString()));
    syncColor();
    // Region entries carry translated texts too, and rebuilding them also restores the selection.
    rebuildRegions();
    syncUpdate();
}

void GeneralConfigView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Read again on every show, since the login item can be changed outside the application while
    // the page is hidden.
    readLaunchAtLogin();
}

void GeneralConfigView::readLaunchAtLogin()
{
    m_launchSwitch->setOn(LoginServiceKit::isLoginItemEnabled());
}

void GeneralConfigView::switchLaunchAtLogin(bool on)
{
    const QString path = QCoreApplication::applicationFilePath();
    if (on)
        LoginServiceKit::addLoginItems(path);
    else
        LoginServiceKit::removeLoginItems(path);
    readLaunchAtLogin();
}

void GeneralConfigView::syncLanguage()
{
    // An unknown code selects no entry.
    m_languageMenu->setCurrentIndex(m_languageMenu->findData(m_store.localeIdentifier()));
}

void GeneralConfigView::syncColor()
{
    m_colorMenu->setCurrentIndex(m_colorMenu->findData(m_store.currentColor()));
}

void GeneralConfigView::rebuildRegions()
{
    // Clearing and refilling move the current index several times; the blocker keeps those passing
    // states from being signalled.
    const QSignalBlocker quiet(m_regionMenu);
    m_regionMenu->clear();
    // "Auto" must stay the first entry and carry no data: syncRegion() selects it as index 0, and
    // regionPicked() reads missing data as no region.
    m_regionMenu->addItem(fw::tr("Auto"));
    for (const QString& region : m_store.regionList())
        m_regionMenu->addItem(fw::tr(region), region);
    syncRegion();
}

void GeneralConfigView::syncRegion()
{
    const std::optional<QString> region = m_store.currentRegion();
    // With the list A, B the entries are Auto 0, A 1, B 2. A current region B gives 2; a current
    // region C gives -1, so C is appended and selected as 3.
    int index = region ? m_regionMenu->findData(*region) : 0;
    if (index < 0) {
        // The region in use is not one the account lists (the list has not come yet): shown all the same,
        // until the next change of either rebuilds the entries.
        m_regionMenu->addItem(fw::tr(*region), *region);
        index = m_regionMenu->count() - 1;
    }
    m_regionMenu->setCurrentIndex(index);
}

void GeneralConfigView::syncUpdate()
{
    m_updateRow->setTitle(m_model->updateTitle());
    m_updateRow->setDetail(m_model->updateDetail());
    m_updateRow->setBusy(m_model->isCheckingUpdate());
}

void GeneralConfigView::regionPicked(int index)
{
    // Taken from the entry before syncRegion() moves the selection back.
    const QVariant data = m_regionMenu->itemData(index);
    const std::optional<QString> picked = data.isValid() ? std::optional(data.toString()) : std::nullopt;
    // The menu shows the region in use until a confirmation changes it.
    syncRegion();
    if (!m_model->pickRegion(picked))
        return;
    // The model is a child of this page and may be gone by the time the alert is answered. The
    // callback therefore holds a guarded pointer and touches no widget; after a confirmation the
    // menu follows through the store's signals.
    const QPointer<GeneralConfigModel> model(m_model);
    AlertPresenter::show(m_model->regionChangeAlert(), [model](int button) {
        if (model && button == kConfirmButton)
            model->confirmRegionChange();
    });
}

void GeneralConfigView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Colors::secondaryBackground(Theme::current()));
}

void GeneralConfigView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace fw
