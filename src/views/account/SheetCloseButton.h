#pragma once

#include <QAbstractButton>

namespace fw {

// The close button of an account sheet: a grey cross in a 28 by 28 px frame, on a grey circle at 0.2
// while the pointer is over it.
class SheetCloseButton final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SheetCloseButton)

public:
    static constexpr int kSize = 28;
    static constexpr int kSymbolSize = 14;
    static constexpr qreal kHoverOpacity = 0.2;

    explicit SheetCloseButton(QWidget* parent = nullptr);
    ~SheetCloseButton() override;

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace fw
