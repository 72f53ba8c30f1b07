#pragma once

#include <QAbstractButton>
#include <QString>

namespace fw {

class ProgressSpinner;

// One row of a Card: its title at the leading edge and a grey symbol at the trailing edge, padded all
// round; the whole padded row is one button (a click anywhere on it counts) with no
// hover look. The title is a key shown in the interface language, in the scheme's text colour, or in red
// for a destructive row. A busy row shows the busy indicator in place of its symbol.
class CardRow final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CardRow)

public:
    static constexpr int kVerticalPadding = 12;
    static constexpr int kHorizontalPadding = 16;
    static constexpr int kSpacing = 8;
    static constexpr int kSymbolSize = 16;

    // `titleKey`: a key of the translation tables, marked with fw::trNoop by the caller; `symbol`: a name
    // of the icon table.
    CardRow(const char* titleKey, const QString& symbol, QWidget* parent = nullptr);
    ~CardRow() override;

    void setTitleKey(const char* titleKey);
    bool isDestructive() const { return m_destructive; }
    void setDestructive(bool destructive);
    bool isBusy() const;
    void setBusy(bool busy);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    QRect symbolBox() const;

    const char* m_titleKey;
    QString m_symbol;
    bool m_destructive = false;
    ProgressSpinner* m_spinner = nullptr;
};

} // namespace fw
