#pragma once

#include <QWidget>

class QPainter;

namespace fw {

// The thin line that parts two things: across the widget for a horizontal divider (between rows, under a
// section), along it for a vertical one (between the settings window's sidebar and its page). A view that
// paints its own lines (a card between its rows) paints them with paint(), so every divider looks the same.
class Divider final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Divider)

public:
    static constexpr int kThickness = 1;

    explicit Divider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);
    ~Divider() override;

    Qt::Orientation orientation() const { return m_orientation; }

    // Fills `line` with the divider's colour.
    static void paint(QPainter& painter, const QRect& line);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation m_orientation;
};

} // namespace fw
