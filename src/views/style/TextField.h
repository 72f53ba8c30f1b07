#pragma once

#include <QLineEdit>

namespace fw {

// The one-line input of the kit: the scheme's field fill inside a rounded edge that stands out from the
// window behind it, in the accent colour while the field has the focus, with the text and the prompt in
// colours that read on the fill. It takes no automatic capitals or suggestions; a secure field shows no
// character of what is typed and offers nothing to copy or drag.
class TextField final : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextField)

public:
    static constexpr qreal kCornerRadius = 5;
    static constexpr int kHorizontalMargin = 6;
    static constexpr int kVerticalMargin = 4;

    explicit TextField(bool secure = false, QWidget* parent = nullptr);
    ~TextField() override;

    bool isSecure() const { return m_secure; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyScheme();

    bool m_secure;
};

} // namespace fw
