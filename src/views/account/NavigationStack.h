#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedLayout;
class QToolButton;

namespace fw {

// The account area's own navigation stack: a root screen, and screens pushed over it one at a time, each
// under a bar with a back control and the screen's title. Back (or pop()) removes the top screen and
// deletes it, so the same screen can be pushed afresh later. The root lies on the window colour; pushed
// screens on a light grey in either appearance, under the screen's own veil of white (light) or black
// (dark) at 0.9.
class NavigationStack final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NavigationStack)

public:
    static constexpr int kBarHeight = 36;
    static constexpr int kBarPadding = 8;
    static constexpr int kBackSymbolSize = 16;

    // Takes ownership of `root`.
    explicit NavigationStack(QWidget* root, QWidget* parent = nullptr);
    ~NavigationStack() override;

    QWidget* root() const { return m_root; }
    // The screen on top; the root when nothing is pushed.
    QWidget* currentScreen() const;
    // Pushed screens, the root not counted.
    int depth() const { return int(m_pushed.size()); }

    // Shows `screen` over the others, titled with the translation of `titleKey` (a key marked with
    // fw::trNoop); takes ownership.
    void push(QWidget* screen, const char* titleKey);
    // Removes the top screen; nothing happens at the root.
    void pop();
    void popToRoot();

Q_SIGNALS:
    // After `screen` left the stack; it is deleted in a later turn of the event loop.
    void popped(QWidget* screen);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Pushed
    {
        QPointer<QWidget> screen;
        const char* titleKey;
    };

    void showTop();
    void retranslate();

    QWidget* m_root;
    QWidget* m_bar;
    QToolButton* m_back;
    QLabel* m_title;
    QStackedLayout* m_screens;
    QList<Pushed> m_pushed;
};

} // namespace fw
