/*
 * Fits the content to the viewport's width and leaves only the vertical scroll bar.
 */
#include "views/style/PageScrollArea.h"

namespace fw {

PageScrollArea::PageScrollArea(QWidget* content, QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("scroll"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    // Has to follow setWidget(), which switches the content's background filling on.
    content->setAutoFillBackground(false);
}

PageScrollArea::~PageScrollArea() = default;

} // namespace fw
