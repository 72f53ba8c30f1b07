#pragma once

#include <QWidget>

namespace fw {

class MenuSectionHeader;

// A collapsible section of a menu: its header, and below it the content while the section is open. A
// click on the header opens or closes it, as setExpanded() does from code; either way expandedChanged
// tells the owner.
class MenuSection final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuSection)

public:
    explicit MenuSection(QWidget* parent = nullptr);
    ~MenuSection() override;

    MenuSectionHeader* header() const { return m_header; }
    // The section takes `content` over; it shows only while the section is open.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

Q_SIGNALS:
    void expandedChanged(bool expanded);

private:
    MenuSectionHeader* m_header;
    QWidget* m_content = nullptr;
    bool m_expanded = false;
};

} // namespace fw
