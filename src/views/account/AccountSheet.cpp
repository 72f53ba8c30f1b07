/*
 * Builds the rows of a form for derived sheets and keeps a record for each widget of what must be
 * applied to it again later: a translation key, a message, a colour function or a spinner. Adding
 * a row with a key only records that key, so a derived constructor adds its rows from top to
 * bottom and then calls retranslate() to give them their first texts. From then on retranslate()
 * replays the texts and applyScheme() the colours.
 */
#include "views/account/AccountSheet.h"

#include "views/account/AccountMessage.h"
#include "views/style/Colors.h"
#include "views/style/ProgressSpinner.h"
#include "views/style/Sizes.h"
#include "views/style/TextField.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace fw {

AccountSheet::AccountSheet(const char* titleKey, QWidget* parent)
    : Sheet(titleKey, Header::inlineTitle, parent)
{
    connect(&Theme::shared(), &Theme::schemeChanged, this, &AccountSheet::applyScheme);
}

AccountSheet::~AccountSheet() = default;

QLineEdit* AccountSheet::addField(const char* promptKey, const QString& objectName, bool secure)
{
    auto* field = new TextField(secure);
    field->setObjectName(objectName);
    content()->addWidget(field);
    m_keyed.append({field, promptKey});
    return field;
}

// Without a key the line stays out of m_keyed, so retranslate() leaves its text to the message
// recorded by showMessage().
QLabel* AccountSheet::addText(const char* key, const QString& objectName, QColor (*color)(ColorScheme))
{
    auto* line = new QLabel;
    line->setObjectName(objectName);
    line->setWordWrap(true);
    line->setTextFormat(Qt::PlainText);
    QFont font = line->font();
    font.setPixelSize(int(Sizes::caption));
    line->setFont(font);
    setTextColor(line, color);
    if (key)
        m_keyed.append({line, key});
    else
        line->hide();
    content()->addWidget(line);
    return line;
}

void AccountSheet::setTextColor(QLabel* line, QColor (*color)(ColorScheme))
{
    m_colors.insert(line, color);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, color(Theme::current()));
    line->setPalette(palette);
}

void AccountSheet::applyScheme()
{
    for (auto colored = m_colors.cbegin(); colored != m_colors.cend(); ++colored)
        setTextColor(colored.key(), colored.value());
}

QAbstractButton* AccountSheet::addButton(const QString& objectName)
{
    auto* button = new QPushButton;
    button->setObjectName(objectName);
    // A QPushButton in a dialog is auto-default, so without this Return in a field would press it.
    button->setAutoDefault(false);
    auto* spinner = new ProgressSpinner(kSpinnerDiameter, &Colors::secondaryLabel);
    spinner->setObjectName(objectName + QStringLiteral("Spinner"));
    spinner->hide();
    m_spinners.insert(button, spinner);
    auto* row = new QHBoxLayout;
    // The stretch takes the free width before the button. A hidden spinner takes no room, so the
    // button moves inwards while the spinner shows.
    row->addStretch();
    row->addWidget(button);
    row->addWidget(spinner);
    content()->addLayout(row);
    return button;
}

// The width is measured for this very text, so a text set past this method would keep the old
// minimum. A text 70 pixels wide gives 70 + 2 * 16 = 102.
void AccountSheet::setButtonText(QAbstractButton* button, const QString& text)
{
    button->setText(text);
    // The style's own margins leave Arabic text at the very edges of the button.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(text) + 2 * kButtonTextPadding);
}

void AccountSheet::showBusy(QAbstractButton* button, bool busy)
{
    if (ProgressSpinner* spinner = m_spinners.value(button))
        spinner->setVisible(busy);
}

void AccountSheet::showMessage(QLabel* line, const AccountMessage& message)
{
    // An empty message is recorded too: it replaces the earlier one, which retranslate() would
    // otherwise write back into the line.
    m_messages.insert(line, message);
    line->setText(message.text());
    line->setVisible(!message.isEmpty());
}

void AccountSheet::retranslate()
{
    Sheet::retranslate();
    for (const Keyed& keyed : std::as_const(m_keyed)) {
        if (auto* field = qobject_cast<QLineEdit*>(keyed.widget))
            field->setPlaceholderText(fw::tr(keyed.key));
        else if (auto* label = qobject_cast<QLabel*>(keyed.widget))
            label->setText(fw::tr(keyed.key));
    }
    // Runs after the keyed texts, so a line that has both a key and a message ends with the
    // message. Visibility stays as showMessage() left it.
    for (auto shown = m_messages.cbegin(); shown != m_messages.cend(); ++shown)
        shown.key()->setText(shown.value().text());
}

} // namespace fw
