#pragma once

#include "views/style/StyledButton.h"

namespace fw {

// The translucent button: text white on dark, black otherwise, with the kit's button padding, on a
// translucent black (dark) or white (light) pill, with a soft navy shadow that follows the rounded
// background.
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
