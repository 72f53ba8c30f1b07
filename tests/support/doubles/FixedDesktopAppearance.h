#pragma once

#include "platform/DesktopAppearance.h"

namespace fw {

// A desktop whose preference the test sets.
class FixedDesktopAppearance final : public DesktopAppearance
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FixedDesktopAppearance)

public:
    explicit FixedDesktopAppearance(Preference preference = Preference::none, QObject* parent = nullptr);
    ~FixedDesktopAppearance() override;

    using DesktopAppearance::setPreference;
};

} // namespace fw
