#pragma once

#include "views/style/StyledButton.h"

#include <QColor>

namespace fw {

// The quiet button: navy text with the kit's button padding, no fill, a pale rounded outline and a
// faint navy shadow below, cast by the text and the outline alone. The outline is centred on the padded
// rectangle, so the widget is half the outline larger on every side. Its navy is the
// same in both schemes: the button is made for light surfaces, whatever the window's scheme.
class BorderButton final : public StyledButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BorderButton)

public:
    static constexpr qreal kStrokeWidth = 2;
    static constexpr qreal kShadowRadius = 4;
    static constexpr qreal kShadowOffset = 4;

    explicit BorderButton(const QString& text, QWidget* parent = nullptr);
    ~BorderButton() override;

    static QColor textColor();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fw
