/*
 * Keeps one of three toggles on and passes the choice to the store and the core. A static table
 * ties each mode's label to its symbol, colour and enum value; the label is also the text kept in
 * the store. Both a click and the row's appearance go through setSelectedMode(), whose result
 * decides whether applyMode() calls the core. The click writes the store, while the appearance
 * reads it.
 */
#include "views/main/ModeSelectMenu.h"

#include "backend/LumoStore.h"
#include "views/main/MenuBarCore.h"
#include "views/main/MenuStyle.h"
#include "views/main/RoundToggleButton.h"
#include "views/style/Tr.h"

#include <array>
#include <QEvent>
#include <QHBoxLayout>

namespace fw {

namespace {

struct Mode
{
    const char* label;
    const char* symbol;
    QColor (*onColor)(ColorScheme);
    ClashProxyMode mode;
};

// Gives gray(), which takes no scheme, the signature that the table's onColor pointer requires.
QColor grayFor(ColorScheme)
{
    return MenuStyle::gray();
}

// The labels stay untranslated here because they are compared with the store's text; retranslate()
// translates them for display only.
const std::array kModes{
    Mode{trNoop("Rule"), "arrow.trianglehead.branch", &MenuStyle::blue, ClashProxyMode::rule},
    Mode{trNoop("Global"), "arrow.trianglehead.merge", &MenuStyle::orange, ClashProxyMode::global},
    Mode{trNoop("Direct"), "arrow.left.and.right", &grayFor, ClashProxyMode::direct},
};

} // namespace

ModeSelectMenu::ModeSelectMenu(LumoStore& store, MenuBarCore& core, bool isMenuExpanded, QString selectedMode,
                               QStringList menuEntries, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_core(core)
    , m_isMenuExpanded(isMenuExpanded)
    , m_selectedMode(std::move(selectedMode))
    , m_menuEntries(std::move(menuEntries))
{
    setFixedHeight(MenuStyle::modeRowHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(MenuStyle::horizontalPadding, 0, MenuStyle::horizontalPadding, 0);
    // A stretch before the first toggle and one after each spreads the three evenly over the
    // width.
    layout->addStretch();
    for (const Mode& mode : kModes) {
        auto* button = new RoundToggleButton(QLatin1String(mode.symbol), mode.onColor, this);
        button->setObjectName(QLatin1String(mode.label));
        // Set directly, since setSelectedMode() would return early for the label the member
        // already holds.
        button->setOn(m_selectedMode == QLatin1String(mode.label));
        // The captured label only points at its characters, which is enough because the table's
        // string literals live as long as the program.
        connect(button, &RoundToggleButton::clicked, this, [this, label = QLatin1String(mode.label)] {
            // Writing the toggle selects its mode whatever it showed: a click on the one that is on
            // keeps it on. The store takes the mode before the core does.
            const bool changed = setSelectedMode(label);
            m_store.setProxyMode(label);
            if (changed)
                applyMode();
        });
        layout->addWidget(button, 0, Qt::AlignVCenter);
        layout->addStretch();
        m_toggles.append({mode.label, button});
    }
    retranslate();
}

ModeSelectMenu::~ModeSelectMenu() = default;

std::optional<ClashProxyMode> ModeSelectMenu::modeFor(const QString& label)
{
    for (const Mode& mode : kModes) {
        if (label == QLatin1String(mode.label))
            return mode.mode;
    }
    return std::nullopt;
}

RoundToggleButton* ModeSelectMenu::toggle(const QString& label) const
{
    for (const Toggle& toggle : m_toggles) {
        if (label == QLatin1String(toggle.label))
            return toggle.button;
    }
    return nullptr;
}

bool ModeSelectMenu::setSelectedMode(const QString& label)
{
    if (label == m_selectedMode)
        return false;
    // With a label outside the table every toggle goes off, and applyMode() then sends nothing, as
    // modeFor() finds no mode.
    m_selectedMode = label;
    for (const Toggle& toggle : m_toggles)
        toggle.button->setOn(label == QLatin1String(toggle.label));
    return true;
}

void ModeSelectMenu::applyMode()
{
    if (const std::optional<ClashProxyMode> mode = modeFor(m_selectedMode))
        m_core.setProxyMode(*mode);
}

void ModeSelectMenu::retranslate()
{
    // Qualified because QObject::tr() would otherwise hide the namespace's function.
    for (const Toggle& toggle : m_toggles)
        toggle.button->setText(fw::tr(toggle.label));
}

void ModeSelectMenu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // If the row was built with "Rule" and the store says "Global", the toggles move and the core
    // gets global; if both say "Rule", the core is not called.
    if (setSelectedMode(m_store.proxyMode()))
        applyMode();
}

void ModeSelectMenu::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace fw
