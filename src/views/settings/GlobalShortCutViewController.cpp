/*
 * Builds the shortcut pane once, in the constructor, from the table in
 * GlobalShortcuts::paneRows(). buildGrid() runs once per container and picks out the rows meant
 * for its grid, so a row's place is decided by the table and not here. Label texts are looked up
 * at construction and stay as they are.
 */
#include "views/settings/GlobalShortCutViewController.h"

#include "base/Localization.h"
#include "platform/gui/ShortcutRecorder.h"
#include "system/desktop/GlobalShortcuts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace fw {

namespace {

// A grid of label and recorder rows filling `container` with the pane's insets.
void buildGrid(QWidget* container, GlobalShortcuts::Grid grid)
{
    auto* frame = new QVBoxLayout(container);
    const int inset = GlobalShortCutViewController::kGridInset;
    frame->setContentsMargins(inset, inset, inset, inset);
    auto* rows = new QGridLayout;
    rows->setVerticalSpacing(GlobalShortCutViewController::kRowSpacing);
    frame->addLayout(rows);
    // Counts placed rows, not table entries, so skipped entries leave no gap: with entries proxy,
    // mode, proxy, the proxy grid fills rows 0 and 1.
    int row = 0;
    for (const GlobalShortcuts::PaneRow& entry : GlobalShortcuts::paneRows()) {
        if (entry.grid != grid)
            continue;
        auto* label = new QLabel(Localization::localizedForSystem(entry.label), container);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        auto* recorder = new ShortcutRecorder(entry.name, container);
        recorder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        rows->addWidget(label, row, 0, Qt::AlignLeading | Qt::AlignVCenter);
        rows->addWidget(recorder, row, 1, Qt::AlignTrailing | Qt::AlignVCenter);
        ++row;
    }
    // Fixed height keeps the container at its size hint, leaving spare height to the stretch at
    // the end of the pane.
    container->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace

GlobalShortCutViewController::GlobalShortCutViewController(QWidget* parent)
    : QWidget(parent)
    , m_proxyContainer(new QGroupBox(Localization::localizedForSystem(QStringLiteral("Proxy")), this))
    , m_modeContainer(new QWidget(this))
    , m_otherContainer(new QWidget(this))
{
    // Comes before buildGrid(), so the shortcuts are declared by the time the recorders are
    // created with their names.
    GlobalShortcuts::declareAll();
    m_proxyContainer->setObjectName(QStringLiteral("proxyContainer"));
    m_modeContainer->setObjectName(QStringLiteral("modeContainer"));
    m_otherContainer->setObjectName(QStringLiteral("otherContainer"));
    buildGrid(m_proxyContainer, GlobalShortcuts::Grid::proxy);
    buildGrid(m_modeContainer, GlobalShortcuts::Grid::mode);
    buildGrid(m_otherContainer, GlobalShortcuts::Grid::other);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_proxyContainer);
    layout->addWidget(m_modeContainer);
    layout->addWidget(m_otherContainer);
    layout->addStretch();
}

GlobalShortCutViewController::~GlobalShortCutViewController() = default;

} // namespace fw
