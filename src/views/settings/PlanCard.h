#pragma once

#include "models/Plan.h"

#include <QAbstractButton>

class QLabel;

namespace fw {

// One plan of the subscription page: its title with the body's badge, the price per month, the body's
// first bullet and a selection mark in the top trailing corner, on a rounded card with a soft shadow.
// A click anywhere on the card (or Space while it has focus) emits clicked(); the page decides what
// that picks. Every text of the plan is shown as plain text, as received.
class PlanCard final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlanCard)

public:
    static constexpr qreal kCornerRadius = 12;
    static constexpr qreal kShadowRadius = 5;
    static constexpr qreal kShadowOffset = 2;

    explicit PlanCard(const Plan& plan, QWidget* parent = nullptr);
    ~PlanCard() override;

    const Plan& plan() const { return m_plan; }
    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);

    // The price with two decimals and a full stop in every language: 9.5 gives "9.50".
    static QString priceText(double price);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void nextCheckState() override;

private:
    void retranslate();
    void applyScheme();

    Plan m_plan;
    QLabel* m_title;
    QLabel* m_badge = nullptr;
    QLabel* m_currency;
    QLabel* m_price;
    QLabel* m_perMonth;
    QWidget* m_divider;
    QLabel* m_bullet = nullptr;
    QLabel* m_mark;
};

} // namespace fw
