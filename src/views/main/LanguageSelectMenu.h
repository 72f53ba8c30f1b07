#pragma once

#include "views/main/PreferenceMenu.h"

namespace fw {

// The interface-language menu: the nine language codes in code order, each row showing the language's
// own name; the choice becomes the store's `localeIdentifier`. The rows are built anew at each
// appearance.
class LanguageSelectMenu final : public PreferenceMenu
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LanguageSelectMenu)

public:
    explicit LanguageSelectMenu(LumoStore& store, QWidget* parent = nullptr);
    ~LanguageSelectMenu() override;

protected:
    void select(const MenuEntry& entry) override;
    void syncFromStore() override;
    void retranslate() override;
};

} // namespace fw
