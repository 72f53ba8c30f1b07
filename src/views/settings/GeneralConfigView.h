#pragma once

#include <QWidget>

class QComboBox;
class QLabel;

namespace fw {

class GeneralConfigModel;
class LumoStore;
class ToggleSwitch;
class UpdateRow;
class UpdaterManager;

// The settings window's "Setting" page (PageType::setting). Under "General": launch at login, the
// interface language, the colour scheme and the update row; under "Advanced Network": the service region.
//
// The launch-at-login switch keeps no state of its own: it shows what the login item reports, read when
// the page shows and again after every switch, so a switch the system refused shows the real state. The
// language and colour menus write the store at once. The region menu never shows a pick before the user
// confirms it: it goes back to the region in use, and the confirmation alert decides.
class GeneralConfigView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GeneralConfigView)

public:
    // Each menu is as wide as this, whatever its entries.
    static constexpr int kMenuWidth = 180;

    GeneralConfigView(LumoStore& store, UpdaterManager& updater, QWidget* parent = nullptr);
    ~GeneralConfigView() override;

    GeneralConfigModel& model() const { return *m_model; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeRow(QLabel* title, QWidget* trailing);
    void retranslate();
    void readLaunchAtLogin();
    void switchLaunchAtLogin(bool on);
    void syncLanguage();
    void syncColor();
    void rebuildRegions();
    void syncRegion();
    void syncUpdate();
    void regionPicked(int index);

    LumoStore& m_store;
    GeneralConfigModel* m_model;
    QLabel* m_generalHeader;
    QLabel* m_networkHeader;
    QLabel* m_launchTitle;
    ToggleSwitch* m_launchSwitch;
    QLabel* m_languageTitle;
    QComboBox* m_languageMenu;
    QLabel* m_colorTitle;
    QComboBox* m_colorMenu;
    UpdateRow* m_updateRow;
    QLabel* m_regionTitle;
    QComboBox* m_regionMenu;
};

} // namespace fw
