#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace fw {

// The heading of a page or a form: a symbol in the primary colour, as tall as an H3 line, then the
// title in H3, the pair centred below the top with a small gap between them. The title is whatever
// setText() was given last; the caller translates it.
//
//     auto* heading = new SymbolHeading(QStringLiteral("text.bubble"), this);
//     heading->setText(fw::tr("Feedback"));
class SymbolHeading final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SymbolHeading)

public:
    static constexpr int kTopPadding = 50;
    static constexpr int kSpacing = 8;

    explicit SymbolHeading(const QString& symbol, QWidget* parent = nullptr);
    ~SymbolHeading() override;

    void setText(const QString& title);
    QString text() const;

private:
    void drawSymbol();

    const QString m_symbol;
    QLabel* m_symbolLabel;
    QLabel* m_title;
};

} // namespace fw
