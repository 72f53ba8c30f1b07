#pragma once

#include <QAbstractButton>

namespace fw {

// The close button of a sheet: a grey "xmark" in a 28 by 28 square, on a faint grey circle while the
// pointer is over it.
class SheetCloseButton final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SheetCloseButton)

public:
    static constexpr int kSize = 28;

    explicit SheetCloseButton(QWidget* parent = nullptr);
    ~SheetCloseButton() override;

    bool isHovering() const { return m_isHovering; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    bool m_isHovering = false;
};

} // namespace fw
