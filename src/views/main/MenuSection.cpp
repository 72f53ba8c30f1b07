/*
 * Stacks a header over one replaceable content widget and keeps the header's chevron and the
 * content's visibility in step with a single expanded flag.
 */
#include "views/main/MenuSection.h"

#include "views/main/MenuSectionHeader.h"

#include <QVBoxLayout>

namespace fw {

MenuSection::MenuSection(QWidget* parent)
    : QWidget(parent)
    , m_header(new MenuSectionHeader(this))
{
    m_header->setObjectName(QStringLiteral("sectionHeader"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    connect(m_header, &MenuSectionHeader::clicked, this, [this] { setExpanded(!m_expanded); });
}

MenuSection::~MenuSection() = default;

void MenuSection::setContent(QWidget* content)
{
    // The section owns its content, so the previous widget is destroyed here; null just empties
    // the section.
    delete m_content;
    m_content = content;
    if (!content)
        return;
    content->setParent(this);
    layout()->addWidget(content);
    content->setVisible(m_expanded);
}

void MenuSection::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    // The flag is stored before the signal goes out, so a slot that calls isExpanded() reads the
    // new state.
    m_expanded = expanded;
    m_header->setExpanded(expanded);
    if (m_content)
        m_content->setVisible(expanded);
    Q_EMIT expandedChanged(expanded);
}

} // namespace fw
