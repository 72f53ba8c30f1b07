#pragma once

#include "base/AlertPresenter.h"

#include <functional>
#include <QSize>
#include <QWidget>

class QFrame;
class QMessageBox;

namespace fw::shots {

// A page at a window's size, with the alert it raised (when `alert` is given) in the middle, built again
// in every language as the page would build it then.
class PageFrame final : public QWidget
{
public:
    PageFrame(QWidget* page, const QSize& size, std::function<AlertRequest()> alert = {});

    QSize sizeHint() const override { return m_size; }
    // The window's size, not the page's.
    bool hasHeightForWidth() const override { return false; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showAlert();

    QSize m_size;
    std::function<AlertRequest()> m_alert;
    QFrame* m_frame = nullptr;
    QMessageBox* m_box = nullptr;
};

} // namespace fw::shots
