#pragma once

#include <QAbstractButton>

namespace fw {

// The header of a collapsible menu section: an optional symbol, the title, the section's current value
// in gray at the trailing edge, and a chevron that points along the line while the section is closed
// and down while it is open. A click asks for the other state (MenuSection acts on it).
class MenuSectionHeader final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuSectionHeader)

public:
    explicit MenuSectionHeader(QWidget* parent = nullptr);
    ~MenuSectionHeader() override;

    // A symbol of the icon table, in gray before the title; empty for none.
    void setSymbol(const QString& symbol);
    void setBold(bool bold);
    QString value() const { return m_value; }
    void setValue(const QString& value);
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // The distance of the content from the menu's edges.
    void setHorizontalInset(int inset);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;
    int leadingWidth() const;

    QString m_symbol;
    QString m_value;
    bool m_bold = false;
    bool m_expanded = false;
    int m_inset;
};

} // namespace fw
