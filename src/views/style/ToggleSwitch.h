#pragma once

#include <QAbstractButton>

namespace fw {

// An on/off switch that shows what its owner says, not what was clicked: a click only reports the
// position asked for (toggled to the other side); the owner decides and sets the position it shows.
class ToggleSwitch final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToggleSwitch)

public:
    static constexpr int kWidth = 32;
    static constexpr int kHeight = 18;
    static constexpr int kKnobInset = 2;

    explicit ToggleSwitch(QWidget* parent = nullptr);
    ~ToggleSwitch() override;

    bool isOn() const { return m_on; }
    void setOn(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The user asked for `on`.
    void switchRequested(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_on = false;
};

} // namespace fw
