#pragma once

#include "models/ColorScheme.h"

#include <QColor>
#include <QObject>

namespace fw {

class PrimaryButton;

// The look of the settings pages' call to action ("Subscription", "Submit") kept in step with the
// button: the accent while it can be pressed, lighter under the pointer; grey while it cannot, a shade
// lighter under the pointer, with the text in the scheme's text colour, which the greys are made for.
// Lives as long as the button.
class ActionButtonFill final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ActionButtonFill)

public:
    static constexpr qreal kHoveredAccentOpacity = 0.7;

    explicit ActionButtonFill(PrimaryButton* button);
    ~ActionButtonFill() override;

    static QColor fill(bool enabled, bool hovered, ColorScheme scheme);
    static QColor text(bool enabled, ColorScheme scheme);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    PrimaryButton* m_button;
    bool m_hovered = false;
};

} // namespace fw
