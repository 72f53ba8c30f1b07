/*
 * Shows a title and a description in two stacked labels and keeps the translation keys of both.
 * retranslate() turns the keys into text at the end of the constructor and again at each language
 * change. The keys are stored because a text already translated could not be looked up again for
 * another language.
 */
#include "views/settings/FeatureView.h"

#include "views/style/TextStyle.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr int kSpacing = 8;

} // namespace

// Only the pointers are kept, so both strings must outlive the view, as string literals do.
FeatureView::FeatureView(const char* title, const char* description, QWidget* parent)
    : QWidget(parent)
    , m_titleKey(title)
    , m_descriptionKey(description)
    , m_title(new QLabel(this))
    , m_description(new QLabel(this))
{
    setObjectName(QStringLiteral("feature"));
    for (QLabel* label : {m_title, m_description}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }
    m_title->setObjectName(QStringLiteral("title"));
    TextStyle::apply(m_title, TextStyle::BoldParagraph);
    m_description->setObjectName(QStringLiteral("description"));
    TextStyle::apply(m_description, TextStyle::SecondaryLabel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    layout->addWidget(m_title);
    layout->addWidget(m_description);
    retranslate();
}

FeatureView::~FeatureView() = default;

// Returns the text as displayed, in the current language, not the key.
QString FeatureView::title() const
{
    return m_title->text();
}

QString FeatureView::description() const
{
    return m_description->text();
}

void FeatureView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void FeatureView::retranslate()
{
    m_title->setText(fw::tr(m_titleKey));
    m_description->setText(fw::tr(m_descriptionKey));
}

} // namespace fw
