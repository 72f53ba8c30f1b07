/*
 * Puts a page and an optional framed message box into one grid cell, so the box lies over the
 * page. A language change runs showAlert() again, which asks the callback for fresh texts and
 * replaces the box.
 */
#include "PageFrame.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QMessageBox>
#include <QVBoxLayout>

namespace fw::shots {

PageFrame::PageFrame(QWidget* page, const QSize& size, std::function<AlertRequest()> alert)
    : m_size(size)
    , m_alert(std::move(alert))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page, 0, 0);
    if (m_alert) {
        m_frame = new QFrame(this);
        m_frame->setFrameShape(QFrame::StyledPanel);
        m_frame->setAutoFillBackground(true);
        // showAlert() adds the box to this layout, so it must exist before the first call.
        new QVBoxLayout(m_frame);
        layout->addWidget(m_frame, 0, 0, Qt::AlignCenter);
        showAlert();
    }
}

void PageFrame::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_alert)
        showAlert();
}

void PageFrame::showAlert()
{
    // Null on the first call, which delete accepts; later it also takes the old box out of the
    // layout.
    delete m_box;
    const AlertRequest request = m_alert();
    m_box = new QMessageBox(QMessageBox::Warning, QString(), request.messageText);
    m_box->setWindowFlags(Qt::Widget);
    m_box->setInformativeText(request.informativeText);
    m_box->setTextFormat(Qt::PlainText);
    for (const QString& button : request.buttons)
        m_box->addButton(button, QMessageBox::AcceptRole);
    m_frame->layout()->addWidget(m_box);
}

} // namespace fw::shots
