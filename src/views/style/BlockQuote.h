#pragma once

#include <QColor>
#include <QWidget>

class QHBoxLayout;

namespace fw {

// A quote: its content indented from the leading edge, with a bar in the border style's colour
// running the content's full height, just inside that edge. The bar's colour is the same in both
// schemes. In a right-to-left layout both sit at the right.
//
//     auto* note = new QLabel(fw::tr("The connection is ready."));
//     auto* quote = new BlockQuote(BlockQuote::Success, note, this);
class BlockQuote final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BlockQuote)

public:
    enum BorderStyle
    {
        Primary,
        Success,
        Warning,
        Error,
    };

    static constexpr double kLeadingPadding = 12;
    static constexpr double kBorderWidth = 4;

    // Takes ownership of `content`.
    explicit BlockQuote(BorderStyle style, QWidget* content = nullptr, QWidget* parent = nullptr);
    ~BlockQuote() override;

    BorderStyle borderStyle() const { return m_style; }
    void setBorderStyle(BorderStyle style);
    QWidget* content() const { return m_content; }
    // Replaces (and deletes) the content before.
    void setContent(QWidget* content);

    static QColor borderColor(BorderStyle style);
    // Where the bar lies in a quote of `size`.
    static QRectF barRect(const QSizeF& size, Qt::LayoutDirection direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateMargins();

    BorderStyle m_style;
    QHBoxLayout* m_layout;
    QWidget* m_content = nullptr;
};

} // namespace fw
