#pragma once

#include <QDialog>

class QLabel;
class QVBoxLayout;

namespace fw {

class SheetCloseButton;

// What the two sheets of the about page share: their title, large and centred, with the close button at
// the top of the trailing edge, and below it the sheet's content in a scroll area. The sheet opens
// window-modal over the page (QDialog::open) and closes with its button, Escape or the window's own close.
class AboutSheet : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutSheet)

public:
    static constexpr int kWidth = 460;
    static constexpr int kHeight = 520;

    ~AboutSheet() override;

    SheetCloseButton* closeButton() const { return m_close; }

protected:
    // `titleKey`: a key of the translation tables, marked with fw::trNoop by the caller.
    AboutSheet(const char* titleKey, QWidget* parent);

    // The layout of the scrolled content, for the subclass to fill.
    QVBoxLayout* contentLayout() const { return m_content; }

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    const char* m_titleKey;
    QLabel* m_title;
    SheetCloseButton* m_close;
    QVBoxLayout* m_content;
};

} // namespace fw
