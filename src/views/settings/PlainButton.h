#pragma once

#include <QAbstractButton>

namespace fw {

// A button that draws nothing but its focus: the child widgets of its layout are its face, and its whole
// rectangle takes the click. Children that should not take clicks of their own are made transparent to
// the mouse by whoever adds them.
class PlainButton : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlainButton)

public:
    explicit PlainButton(QWidget* parent = nullptr);
    ~PlainButton() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fw
