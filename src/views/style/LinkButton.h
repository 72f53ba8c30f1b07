#pragma once

#include <QAbstractButton>

namespace fw {

// The one text link of the kit: a text in the link colour of the scheme, underlined while the pointer is
// over it; a click emits clicked(). The text is a key shown in the interface language.
class LinkButton final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkButton)

public:
    // `key`: a key of the translation tables, marked with fw::trNoop by the caller.
    explicit LinkButton(const char* key, QWidget* parent = nullptr);
    ~LinkButton() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    const char* m_key;
    bool m_isHovering = false;
};

} // namespace fw
