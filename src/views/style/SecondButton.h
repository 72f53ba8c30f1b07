#pragma once

#include "views/style/StyledButton.h"

namespace fw {

// The translucent button: text white on dark, black otherwise, padded 9 px top and bottom and 16 px at
// the sides, on black at 0.5 (dark) or white at 0.3 (light) clipped to radius 20, with a soft navy
// shadow of radius 12 that follows the rounded background.
class SecondButton final : public StyledButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SecondButton)

public:
    static constexpr qreal kShadowRadius = 12;

    explicit SecondButton(const QString& text, QWidget* parent = nullptr);
    ~SecondButton() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fw
