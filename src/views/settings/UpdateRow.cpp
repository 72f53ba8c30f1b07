/*
 * Lays out the update row as one button made of labels and a trailing indicator, in which a
 * refresh symbol and a spinner take turns. The busy state has no field of its own: setBusy writes
 * it into the visibility of the spinner and isBusy reads it back. Disabling the row raises
 * EnabledChange, and changeEvent answers with restyle, so the colours follow without setBusy
 * asking for them.
 */
#include "views/settings/UpdateRow.h"

#include "views/style/Colors.h"
#include "views/style/Icons.h"
#include "views/style/ProgressSpinner.h"
#include "views/style/Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace fw {

namespace {

constexpr int kVerticalPadding = 12;
constexpr int kHorizontalPadding = 16;
// The spinner's diameter is derived from this in whole numbers, 20 * 4 / 10 = 8. The
// multiplication has to come first, as 4 / 10 alone would be 0.
constexpr int kIndicatorSize = 20;
// The spinner drawn at 0.4 of the indicator's frame.
constexpr int kSpinnerDiameter = kIndicatorSize * 4 / 10;
constexpr int kSymbolSize = 14;

QColor spinnerColor(ColorScheme scheme)
{
    return Colors::secondaryLabel(scheme);
}

} // namespace

UpdateRow::UpdateRow(QWidget* parent)
    : PlainButton(parent)
    , m_title(new QLabel(this))
    , m_detail(new QLabel(this))
    , m_symbol(new QLabel(this))
    , m_spinner(new ProgressSpinner(kSpinnerDiameter, &spinnerColor, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_title->setObjectName(QStringLiteral("updateTitle"));
    m_detail->setObjectName(QStringLiteral("updateDetail"));
    m_symbol->setObjectName(QStringLiteral("updateSymbol"));
    m_spinner->setObjectName(QStringLiteral("updateSpinner"));
    // Plain text keeps markup in a title or version from being interpreted. Without the mouse
    // attribute the children would take the clicks meant for the button beneath them.
    for (QLabel* label : {m_title, m_detail, m_symbol}) {
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_detail->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    m_symbol->setFixedSize(kIndicatorSize, kIndicatorSize);
    m_symbol->setAlignment(Qt::AlignCenter);

    // The fixed frame keeps the trailing edge in place while the symbol and the spinner swap.
    auto* indicator = new QWidget(this);
    indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    indicator->setFixedSize(kIndicatorSize, kIndicatorSize);
    auto* stack = new QHBoxLayout(indicator);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_symbol, 0, Qt::AlignCenter);
    stack->addWidget(m_spinner, 0, Qt::AlignCenter);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kHorizontalPadding, kVerticalPadding, kHorizontalPadding, kVerticalPadding);
    row->addWidget(m_title);
    row->addStretch(1);
    row->addWidget(m_detail);
    row->addWidget(indicator);

    m_spinner->hide();
    connect(&Theme::shared(), &Theme::schemeChanged, this, &UpdateRow::restyle);
    restyle();
}

UpdateRow::~UpdateRow() = default;

void UpdateRow::setTitle(const QString& title)
{
    m_title->setText(title);
    setText(title);
}

QString UpdateRow::title() const
{
    return m_title->text();
}

void UpdateRow::setDetail(const QString& detail)
{
    m_detail->setText(detail);
}

QString UpdateRow::detail() const
{
    return m_detail->text();
}

// Also decides the enabled state: setBusy(false) enables the row even if something else had
// disabled it.
void UpdateRow::setBusy(bool busy)
{
    m_spinner->setVisible(busy);
    m_symbol->setVisible(!busy);
    setEnabled(!busy);
}

// Asks isHidden, not isVisible, because the latter is also false while the page around the row is
// not shown.
bool UpdateRow::isBusy() const
{
    return !m_spinner->isHidden();
}

// Each palette is copied, changed in one role and set again, so its other roles stay. The symbol
// is drawn for the screen's pixel ratio: 14 units become 28 pixels at a ratio of 2.
void UpdateRow::restyle()
{
    const ColorScheme scheme = Theme::current();
    const QColor content = isEnabled() ? Colors::textColor(scheme) : Colors::secondaryLabel(scheme);
    QPalette title = m_title->palette();
    title.setColor(QPalette::WindowText, content);
    m_title->setPalette(title);
    QPalette detail = m_detail->palette();
    detail.setColor(QPalette::WindowText, Colors::secondaryLabel(scheme));
    m_detail->setPalette(detail);
    m_symbol->setPixmap(Icons::icon(QStringLiteral("arrow.clockwise"), Colors::midGray())
                            .pixmap(QSize(kSymbolSize, kSymbolSize), devicePixelRatio()));
}

void UpdateRow::changeEvent(QEvent* event)
{
    PlainButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        restyle();
}

} // namespace fw
