#pragma once

#include "models/ColorScheme.h"
#include "views/account/AccountMessage.h"
#include "views/style/Sheet.h"

#include <QColor>
#include <QHash>
#include <QList>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace fw {

class ProgressSpinner;

// What the sheets of the signed-in account page build their content of, inside the kit's sheet (its title
// inline with the close button, the kit's sheet width): inputs with a prompt, lines of text, and buttons at
// the trailing end of their own row. The texts it is given are keys that it translates now and at every
// language change; a message line shows what a request told, looked up in the tables as well.
class AccountSheet : public Sheet
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountSheet)

public:
    static constexpr int kSpinnerDiameter = 16;
    // Room between a button's text and its edges, whatever the script.
    static constexpr int kButtonTextPadding = 16;

    ~AccountSheet() override;

protected:
    AccountSheet(const char* titleKey, QWidget* parent);

    // An input with a translated prompt, at the end of the content. A secure one shows no character of
    // what is typed and offers nothing to copy.
    QLineEdit* addField(const char* promptKey, const QString& objectName, bool secure);
    // A line of a fixed text in the caption size and `color` (a colour of the scheme given), or (without
    // a key) hidden for messages.
    QLabel* addText(const char* key, const QString& objectName, QColor (*color)(ColorScheme));
    // A button at the trailing end of its own row, with a progress indicator after it while busy.
    QAbstractButton* addButton(const QString& objectName);
    // Sets a button's text with kButtonTextPadding at both ends of it.
    void setButtonText(QAbstractButton* button, const QString& text);
    void showBusy(QAbstractButton* button, bool busy);
    // Shows `message` in `line` (again at a language change), or hides the line for an empty one.
    void showMessage(QLabel* line, const AccountMessage& message);
    // Shows the line's text in `color` from now on.
    void setTextColor(QLabel* line, QColor (*color)(ColorScheme));

    void retranslate() override;

private:
    struct Keyed
    {
        QWidget* widget;
        const char* key;
    };

    void applyScheme();

    QList<Keyed> m_keyed;
    QHash<QLabel*, AccountMessage> m_messages;
    QHash<QLabel*, QColor (*)(ColorScheme)> m_colors;
    QHash<QAbstractButton*, ProgressSpinner*> m_spinners;
};

} // namespace fw
