#pragma once

#include "views/main/MenuBarCore.h"

#include <QWidget>

class QLabel;

namespace fw {

class ConnectToggle;
class LumoStore;
class ProgressSpinner;
class ToggleSwitch;

// The connect switch: a switch whose position follows the core's state (on from the helper check to
// running), a status text after the state ("Disconnected", "Start Failed", "Checking Helper",
// "Helper is Ready", "Connecting", "Connected"; "Profile loading" while a start refreshes the session)
// and a spinner while an action runs. A click asks ConnectToggle for the other position; the switch
// moves only when the core's state does.
class StartButton final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StartButton)

public:
    // `isInMenu` false puts "VPN" before the status text.
    StartButton(LumoStore& store, MenuBarCore& core, bool isInMenu, QWidget* parent = nullptr);
    ~StartButton() override;

    // The status text's key for `state`.
    static const char* statusKey(MenuBarCore::State state);

    ConnectToggle& action() const { return *m_action; }
    ToggleSwitch* toggleSwitch() const { return m_switch; }
    QString statusText() const;
    bool isSpinnerShown() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    MenuBarCore& m_core;
    ConnectToggle* m_action;
    QLabel* m_vpn = nullptr;
    ProgressSpinner* m_spinner;
    QWidget* m_spinnerBox = nullptr;
    QLabel* m_status;
    ToggleSwitch* m_switch;
};

} // namespace fw
