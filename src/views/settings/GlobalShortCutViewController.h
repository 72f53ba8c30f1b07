#pragma once

#include <QWidget>

class QGroupBox;

namespace fw {

// The shortcut pane: a label and a recorder for each of the eleven recordable shortcuts, in three grids
// (proxy, mode, other) inside their containers. Recorders are found by their shortcut name as object
// name.
class GlobalShortCutViewController final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GlobalShortCutViewController)

public:
    static constexpr int kRowSpacing = 10;
    static constexpr int kGridInset = 12;

    explicit GlobalShortCutViewController(QWidget* parent = nullptr);
    ~GlobalShortCutViewController() override;

    QGroupBox* proxyContainer() const { return m_proxyContainer; }
    QWidget* modeContainer() const { return m_modeContainer; }
    QWidget* otherContainer() const { return m_otherContainer; }

private:
    QGroupBox* m_proxyContainer;
    QWidget* m_modeContainer;
    QWidget* m_otherContainer;
};

} // namespace fw
