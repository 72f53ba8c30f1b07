/*
 * Computes a child's geometry from its parent's rectangle minus the insets, once on activate() and
 * again on each Resize event seen by an event filter on the parent. The object is a QObject child
 * of the view, so it is destroyed with it.
 */
#include "platform/gui/SuperviewConstraints.h"

#include <QEvent>
#include <QWidget>

namespace fw {

SuperviewConstraints* SuperviewConstraints::makeConstraintsToSuperview(QWidget* view, int top, int left,
                                                                       int bottom, int right)
{
    if (!view || !view->parentWidget())
        return nullptr;
    return new SuperviewConstraints(view, QMargins(left, top, right, bottom));
}

SuperviewConstraints::SuperviewConstraints(QWidget* view, QMargins insets)
    : QObject(view)
    , m_view(view)
    , m_insets(insets)
{}

QList<SuperviewConstraints::Constraint> SuperviewConstraints::constraints() const
{
    return {{Edge::left, m_insets.left()},
            {Edge::right, -m_insets.right()},
            {Edge::top, m_insets.top()},
            {Edge::bottom, -m_insets.bottom()}};
}

void SuperviewConstraints::activate()
{
    if (m_active || !m_view || !m_view->parentWidget())
        return;
    m_active = true;
    m_view->parentWidget()->installEventFilter(this);
    apply();
}

bool SuperviewConstraints::eventFilter(QObject* watched, QEvent* event)
{
    if (m_view && watched == m_view->parentWidget() && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}

void SuperviewConstraints::apply()
{
    // With a 200 by 100 parent and insets of left 10, top 5, right 20 and bottom 15, the view gets
    // x 10, y 5, width 170 and height 80.
    if (m_view && m_view->parentWidget())
        m_view->setGeometry(m_view->parentWidget()->rect().marginsRemoved(m_insets));
}

} // namespace fw
