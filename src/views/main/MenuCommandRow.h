#pragma once

#include <QAbstractButton>

namespace fw {

// A command row of a menu: its title at the leading edge and, at the trailing edge, an optional text
// in gray (a value or a shortcut's label) and an optional symbol after it. The row spans the menu's
// width and is highlighted while the pointer is on it; clicked() runs its command.
class MenuCommandRow final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuCommandRow)

public:
    explicit MenuCommandRow(QWidget* parent = nullptr);
    ~MenuCommandRow() override;

    QString trailingText() const { return m_trailingText; }
    void setTrailingText(const QString& text);
    // A symbol of the icon table, drawn in gray; empty for none.
    QString trailingSymbol() const { return m_trailingSymbol; }
    void setTrailingSymbol(const QString& symbol);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int symbolWidth() const;

    QString m_trailingText;
    QString m_trailingSymbol;
};

} // namespace fw
