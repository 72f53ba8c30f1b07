#pragma once

#include "views/main/PreferenceMenu.h"

namespace fw {

// The region menu: "Auto" followed by the account's regions in the store's order; the choice becomes the
// store's `selectedRegion` (absent for "Auto"). Choosing only stores the region: the next session
// refresh asks for it. The rows follow the store's region list as it changes.
class RegionSelectMenu final : public PreferenceMenu
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RegionSelectMenu)

public:
    explicit RegionSelectMenu(LumoStore& store, QWidget* parent = nullptr);
    ~RegionSelectMenu() override;

protected:
    void select(const MenuEntry& entry) override;
    void syncFromStore() override;
    void retranslate() override;

private:
    void rebuildEntries();
};

} // namespace fw
