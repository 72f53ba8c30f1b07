#pragma once

#include "views/main/PreferenceMenu.h"

namespace fw {

// The colour-scheme menu: "System", "Light" and "Dark"; the choice becomes the store's `colorScheme`
// (absent for "System"). The rows show the three names as they are; the header's value is translated.
class ColorSelectMenu final : public PreferenceMenu
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColorSelectMenu)

public:
    explicit ColorSelectMenu(LumoStore& store, QWidget* parent = nullptr);
    ~ColorSelectMenu() override;

protected:
    void select(const MenuEntry& entry) override;
    void syncFromStore() override;
    void retranslate() override;

private:
    // "System", "Light" or "Dark" for the store's scheme.
    QString currentName() const;
};

} // namespace fw
