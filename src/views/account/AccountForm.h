#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace fw {

class AccountButton;
class SymbolHeading;

// The frame the e-mail screens of the signed-out account area share: a header of a symbol in the accent
// colour and a bold title, a line that says what the screen is for, rows of a label and an input in
// fixed columns, whatever the screen adds below them, all in a scroll area, and the screen's button
// at the bottom. Texts are keys (marked with fw::trNoop) that the frame translates, now and at every
// language change. Secure inputs show no character of what is typed and offer nothing to copy.
class AccountForm final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountForm)

public:
    static constexpr int kPadding = 20;
    static constexpr int kScrollTopPadding = 30;
    static constexpr int kDescriptionTopPadding = 10;
    static constexpr int kRowSpacing = 20;
    static constexpr int kRowPadding = 16;
    static constexpr int kLabelWidth = 120;
    static constexpr int kFieldWidth = 300;
    static constexpr int kExtraTopPadding = 10;
    static constexpr int kButtonHorizontalPadding = 38;
    static constexpr int kButtonVerticalPadding = 6;
    static constexpr QSize kButtonSize{260, 36};

    AccountForm(const QString& symbol, const char* titleKey, const char* descriptionKey,
                QWidget* parent = nullptr);
    ~AccountForm() override;

    // A row with the label `labelKey` and an input named `objectName`.
    QLineEdit* addField(const char* labelKey, const QString& objectName, bool secure);
    // Below the rows: a link or a hint; `horizontalPadding` at both sides. A widget aligned with
    // `alignment` keeps its own width; without one it spans the row (a wrapping text needs that).
    void addBelowRows(QWidget* widget, int horizontalPadding = 0, Qt::Alignment alignment = Qt::AlignHCenter);
    // The button's text while idle and while busy.
    void setButtonTexts(const char* idleKey, const char* busyKey);
    AccountButton* button() const { return m_button; }
    void setBusy(bool busy);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Row
    {
        QLabel* label;
        const char* key;
    };

    void retranslate();

    const char* m_titleKey;
    const char* m_descriptionKey;
    const char* m_idleKey = "";
    const char* m_busyKey = "";
    SymbolHeading* m_heading;
    QLabel* m_description;
    QVBoxLayout* m_rows;
    QVBoxLayout* m_column;
    QList<Row> m_labels;
    AccountButton* m_button;
};

} // namespace fw
