#pragma once

#include "views/account/AccountMessage.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QList>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace fw {

class ProgressSpinner;
class SheetCloseButton;

// The frame the sheets of the signed-in account page share: a modal dialog of the window that shows the
// page, 400 px wide, its title in bold with the close button at the other end, and the sheet's content
// below, 20 px apart, with the default padding around. The texts it is given are keys that it translates
// now and at every language change. Closing hides the sheet; its owner decides when it goes.
class AccountSheet : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountSheet)

public:
    static constexpr int kWidth = 400;
    static constexpr int kSpacing = 20;
    static constexpr int kSpinnerDiameter = 16;

    AccountSheet(const char* titleKey, QWidget* parent = nullptr);
    ~AccountSheet() override;

    SheetCloseButton* closeButton() const { return m_close; }

protected:
    // An input with a translated prompt, at the end of the content. A secure one shows no character of
    // what is typed and offers nothing to copy.
    QLineEdit* addField(const char* promptKey, const QString& objectName, bool secure);
    // A line of a fixed text in the caption size and `color`, or (without a key) hidden for messages.
    QLabel* addText(const char* key, const QString& objectName, const QColor& color);
    // A button at the trailing end of its own row, with a progress indicator after it while busy.
    QAbstractButton* addButton(const QString& objectName);
    void showBusy(QAbstractButton* button, bool busy);
    // Shows `message` in `line` (again at a language change), or hides the line for an empty one.
    void showMessage(QLabel* line, const AccountMessage& message);
    QVBoxLayout* content() const { return m_content; }

    // Sets every text the frame keeps; sheets with texts of their own extend it and call it from their
    // constructor.
    virtual void retranslate();

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Keyed
    {
        QWidget* widget;
        const char* key;
    };

    const char* m_titleKey;
    QLabel* m_title;
    SheetCloseButton* m_close;
    QVBoxLayout* m_content;
    QList<Keyed> m_keyed;
    QHash<QLabel*, AccountMessage> m_messages;
    QHash<QAbstractButton*, ProgressSpinner*> m_spinners;
};

} // namespace fw
