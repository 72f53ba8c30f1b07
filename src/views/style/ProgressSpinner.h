#pragma once

#include "models/ColorScheme.h"

#include <chrono>
#include <functional>
#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace fw {

// The one busy indicator of the interface: an indeterminate circle of spokes that fade around it, in
// whatever colour the place it stands in asks for. It turns only while it is shown, so a hidden spinner
// costs nothing.
class ProgressSpinner final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressSpinner)

public:
    // One turn of the spokes.
    static constexpr std::chrono::milliseconds kRevolution{1000};

    // `diameter` in pixels; `color`: the spokes' colour for the scheme given.
    ProgressSpinner(int diameter, std::function<QColor(ColorScheme)> color, QWidget* parent = nullptr);
    ~ProgressSpinner() override;

    bool isSpinning() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_diameter;
    std::function<QColor(ColorScheme)> m_color;
    QVariantAnimation* m_animation;
};

} // namespace fw
