#pragma once

#include <QWidget>

class QVBoxLayout;

namespace fw {

// The rounded card that holds the rows of a group on a settings page: the rows below one another, a
// divider between each two (none above the first or below the last), on dark grey in the dark appearance
// and on white otherwise.
class Card final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Card)

public:
    static constexpr qreal kCornerRadius = 8;

    explicit Card(QWidget* parent = nullptr);
    ~Card() override;

    void addRow(QWidget* row);
    // The dividers drawn now: one between each two visible rows.
    int dividerCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QWidget*> visibleRows() const;

    QVBoxLayout* m_rows;
};

} // namespace fw
