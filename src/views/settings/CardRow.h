#pragma once

#include <QAbstractButton>
#include <QString>

namespace fw {

// One row of a card on a settings page: its title at the leading edge and a grey symbol at the trailing
// edge, the whole padded row one button (a click anywhere on it counts). The title is a key shown in
// the interface language, white in the dark appearance and in the text colour otherwise.
class CardRow final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CardRow)

public:
    // `titleKey`: a key of the translation tables, marked with fw::trNoop by the caller; `symbol`: a name
    // of the icon table.
    CardRow(const char* titleKey, QString symbol, QWidget* parent = nullptr);
    ~CardRow() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    QRect contentRect() const;

    const char* m_titleKey;
    QString m_symbol;
};

} // namespace fw
