#pragma once

#include <QWidget>

namespace fw {

// The thin line between groups of rows of a menu, across the whole width.
class MenuDivider final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuDivider)

public:
    explicit MenuDivider(QWidget* parent = nullptr);
    ~MenuDivider() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fw
