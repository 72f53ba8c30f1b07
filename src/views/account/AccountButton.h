#pragma once

#include <QAbstractButton>

namespace fw {

class ProgressSpinner;

// The buttons of the signed-out account screens, drawn as the screens draw them: a one-line text (with
// an optional symbol before it) centred in a fixed frame clipped to a rounded rectangle.
// `solid`: black with white text in the light appearance, white with black text in the dark. `outline`:
// no fill, text in the scheme's text colour, a thin outline in the outline grey. While busy a solid
// button turns grey and shows the busy indicator after its text.
class AccountButton final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountButton)

public:
    enum class Fill
    {
        solid,
        outline,
    };

    static constexpr qreal kCornerRadius = 6;
    static constexpr qreal kLetterSpacing = 0.1;
    static constexpr int kSpacing = 5;
    static constexpr qreal kOutlineWidth = 1;
    // The busy indicator, at this share of the button's height.
    static constexpr qreal kSpinnerScale = 0.5;

    AccountButton(Fill fill, const QSize& size, QWidget* parent = nullptr);
    ~AccountButton() override;

    Fill fill() const { return m_fill; }
    // A symbol of the icon table, drawn before the text in the text's colour; empty for none.
    void setSymbol(const QString& symbol);
    bool isBusy() const { return m_isBusy; }
    void setBusy(bool busy);
    ProgressSpinner* spinner() const { return m_spinner; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    Fill m_fill;
    QSize m_size;
    QString m_symbol;
    bool m_isBusy = false;
    ProgressSpinner* m_spinner;
};

} // namespace fw
