#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>

class QWidget;

namespace fw {

// Pins a widget to its parent with four insets, the way edge constraints pin a view to its superview:
// while active, the widget's geometry is the parent's rectangle shrunk by the insets, also after the
// parent is resized. It does not take the parent's layout, so other children keep theirs.
class SuperviewConstraints final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SuperviewConstraints)

public:
    enum class Edge
    {
        left,
        right,
        top,
        bottom
    };
    struct Constraint
    {
        Edge edge;
        // The distance from the parent's edge in the edge's direction: positive for left and top,
        // negative for right and bottom.
        int constant;
    };

    // Constraints of `view` to its parent, not active yet; nullptr when the view has no parent. They
    // belong to the view.
    static SuperviewConstraints* makeConstraintsToSuperview(QWidget* view, int top, int left, int bottom,
                                                            int right);

    // In the order left, right, top, bottom.
    QList<Constraint> constraints() const;
    QMargins insets() const { return m_insets; }
    bool isActive() const { return m_active; }
    void activate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SuperviewConstraints(QWidget* view, QMargins insets);
    void apply();

    QPointer<QWidget> m_view;
    QMargins m_insets;
    bool m_active = false;
};

} // namespace fw
