#pragma once

#include <QAbstractButton>

namespace fw {

class ProgressSpinner;

// One row of a card on the signed-in account page: its title at the leading end and a symbol in grey at
// the trailing end, 12 px above and below and 16 px at the sides; the whole padded rectangle takes the
// click. No hover look. A destructive row shows its title in red. A busy row shows a progress indicator in
// place of its symbol.
class AccountRow final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountRow)

public:
    static constexpr int kVerticalPadding = 12;
    static constexpr int kHorizontalPadding = 16;
    static constexpr int kSpacing = 8;
    static constexpr int kSymbolSize = 16;

    AccountRow(const QString& symbol, bool destructive, QWidget* parent = nullptr);
    ~AccountRow() override;

    void setBusy(bool busy);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect symbolBox() const;

    QString m_symbol;
    ProgressSpinner* m_spinner = nullptr;
    bool m_destructive;
};

} // namespace fw
