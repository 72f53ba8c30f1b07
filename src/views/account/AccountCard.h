#pragma once

#include <QWidget>

class QVBoxLayout;

namespace fw {

// A card of the signed-in account page: rows stacked without spacing on the secondary background
// (0.17, 0.17, 0.18 in the dark appearance, 0.98 otherwise), clipped to a rounded rectangle of radius 8,
// outlined in the light appearance, where the page has the same colour.
class AccountCard final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountCard)

public:
    static constexpr qreal kCornerRadius = 8;

    explicit AccountCard(QWidget* parent = nullptr);
    ~AccountCard() override;

    void addRow(QWidget* row);
    // A thin line between two rows.
    QWidget* addDivider();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_rows;
};

} // namespace fw
