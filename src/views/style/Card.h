#pragma once

#include <QWidget>

class QVBoxLayout;

namespace fw {

// The rounded card that holds a group of rows: the rows below one another with a divider between each two
// that show (none above the first or below the last), on a rounded rectangle of radius 8.
//
// `raised` lies on a window of another colour: white in the light appearance, the secondary background
// (0.17, 0.17, 0.18) in the dark. `secondary` takes the secondary background in both (0.98 in the light
// appearance, the window's own colour, where an outline keeps the card's edge).
class Card final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Card)

public:
    enum class Fill
    {
        raised,
        secondary,
    };

    static constexpr qreal kCornerRadius = 8;

    explicit Card(Fill fill = Fill::raised, QWidget* parent = nullptr);
    ~Card() override;

    Fill fill() const { return m_fill; }
    void addRow(QWidget* row);
    // The dividers drawn now: one between each two visible rows.
    int dividerCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QWidget*> visibleRows() const;

    Fill m_fill;
    QVBoxLayout* m_rows;
};

} // namespace fw
