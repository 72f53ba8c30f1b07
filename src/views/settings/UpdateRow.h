#pragma once

#include "views/settings/PlainButton.h"

class QLabel;

namespace fw {

class ProgressSpinner;

// The update row of the General page, one button the size of the whole row: its title at the leading
// edge, a grey version text and an indicator at the trailing edge. The indicator turns while the row is
// busy, when the button is also disabled and its content grey.
class UpdateRow final : public PlainButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateRow)

public:
    explicit UpdateRow(QWidget* parent = nullptr);
    ~UpdateRow() override;

    void setTitle(const QString& title);
    QString title() const;
    void setDetail(const QString& detail);
    QString detail() const;
    // Busy: the spinner instead of the refresh symbol, and the row disabled.
    void setBusy(bool busy);
    bool isBusy() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    QLabel* m_title;
    QLabel* m_detail;
    QLabel* m_symbol;
    ProgressSpinner* m_spinner;
};

} // namespace fw
