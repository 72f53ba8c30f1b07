#pragma once

#include "models/ColorScheme.h"

#include <functional>
#include <QAbstractButton>
#include <QColor>

namespace fw {

// A round toggle of a menu with its caption below: a circle with a symbol, filled with the toggle's own
// colour while on and with the control colour while off. The button does not flip itself; its owner
// sets it on or off, so what it shows is always the owner's state. clicked() reports the click.
class RoundToggleButton final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RoundToggleButton)

public:
    // `symbol`: a name of the icon table; `onColor`: the fill while on, for the scheme given.
    RoundToggleButton(QString symbol, std::function<QColor(ColorScheme)> onColor, QWidget* parent = nullptr);
    ~RoundToggleButton() override;

    bool isOn() const { return m_on; }
    void setOn(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    std::function<QColor(ColorScheme)> m_onColor;
    bool m_on = false;
};

} // namespace fw
