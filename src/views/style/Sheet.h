#pragma once

#include <QDialog>

class QLabel;
class QVBoxLayout;

namespace fw {

class SheetCloseButton;

// The frame of every sheet: a dialog that opens window-modal over the page that asks for it (open()), on
// the window colour of the scheme, its title (a key, translated now and at every language change) shown
// in the window's title bar too. Closing it (its button, Escape, the window's own close) rejects it; its
// owner decides when it goes. The sheet's own parts go into content(), below the header:
//
// - Header::inlineTitle: the title in bold at the leading edge and the close button at the trailing edge,
//   the parts spaced apart, the default padding around. kWidth wide and exactly as high as its content
//   needs at that width, also when a line appears or wraps anew later.
// - Header::centredTitle: the title as a large heading centred over the whole width, the close button at
//   the top of the trailing edge, the content scrolling below; kScrollingSize to begin with, resizable.
// - Header::none: the content alone, kWidth wide and as high as it needs.
//
// Each time it opens, the sheet stands centred over the content of its owner's window (its frame no
// higher than that content's top), a scrolling sheet no taller than that content.
class Sheet : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Sheet)

public:
    enum class Header
    {
        inlineTitle,
        centredTitle,
        none,
    };

    static constexpr int kWidth = 400;
    static constexpr QSize kScrollingSize{460, 520};
    static constexpr int kSpacing = 20;

    ~Sheet() override;

    Header header() const { return m_header; }
    // None without a header.
    SheetCloseButton* closeButton() const { return m_close; }
    QLabel* titleLabel() const { return m_title; }

protected:
    // `titleKey`: a key of the translation tables, marked with fw::trNoop by the caller.
    Sheet(const char* titleKey, Header header, QWidget* parent);

    // Where the sheet puts its parts, top to bottom.
    QVBoxLayout* content() const { return m_content; }

    // Sets the texts the frame keeps; a sheet with texts of its own extends it, and the frame calls it at
    // every language change. A sheet calls it once from its own constructor.
    virtual void retranslate();

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildInline(QVBoxLayout* frame);
    void buildCentred(QVBoxLayout* frame);
    // A sheet of a fixed width takes the height its content needs at that width.
    void fitHeight();
    // Over the window of the page that opened it, centred on that window's content and never above it:
    // the owner's title bar stays in sight, as does the owner's whole width.
    void placeOverOwner();

    const char* m_titleKey;
    Header m_header;
    QLabel* m_title = nullptr;
    SheetCloseButton* m_close = nullptr;
    QVBoxLayout* m_content;
};

} // namespace fw
