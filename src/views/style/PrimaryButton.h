#pragma once

#include "views/style/StyledButton.h"

#include <QColor>

namespace fw {

// The call to action: headline text (white unless set otherwise) (semibold, slightly spaced) with the
// default padding, on `bgColor` clipped to a rounded rectangle. It spreads over the width it is
// offered, with its text centred, and has a fixed greatest height.
//
//     auto* subscribe = new PrimaryButton(fw::tr("Subscribe"), Colors::primary(), this);
//     connect(subscribe, &QAbstractButton::clicked, this, &PaymentView::subscribe);
class PrimaryButton final : public StyledButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrimaryButton)

public:
    static constexpr qreal kMaximumHeight = 50;
    static constexpr qreal kCornerRadius = 15;
    static constexpr qreal kLetterSpacing = 0.2;

    PrimaryButton(const QString& text, const QColor& bgColor, QWidget* parent = nullptr);
    ~PrimaryButton() override;

    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor& color);
    // For a fill that white cannot be read on.
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_bgColor;
    QColor m_textColor;
};

} // namespace fw
