#include "views/account/AccountSheet.h"

#include "views/account/AccountInput.h"
#include "views/account/AccountMessage.h"
#include "views/style/Colors.h"
#include "views/style/ProgressSpinner.h"
#include "views/style/SheetCloseButton.h"
#include "views/style/Sizes.h"
#include "views/style/TextStyle.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace fw {

AccountSheet::AccountSheet(const char* titleKey, QWidget* parent)
    : QDialog(parent)
    , m_titleKey(titleKey)
    , m_title(new QLabel)
    , m_close(new SheetCloseButton)
    , m_content(new QVBoxLayout)
{
    setWindowModality(Qt::WindowModal);
    setFixedWidth(kWidth);
    m_title->setObjectName(QStringLiteral("sheetTitle"));
    TextStyle::apply(m_title, TextStyle::BoldParagraph);
    m_close->setObjectName(QStringLiteral("closeButton"));
    connect(m_close, &QAbstractButton::clicked, this, &QDialog::reject);

    const int padding = int(Sizes::defaultPadding);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(kSpacing);
    column->setSizeConstraint(QLayout::SetMinAndMaxSize);
    auto* header = new QHBoxLayout;
    header->addWidget(m_title, 1);
    header->addWidget(m_close);
    column->addLayout(header);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(kSpacing);
    column->addLayout(m_content);

    connect(&Theme::shared(), &Theme::schemeChanged, this, qOverload<>(&QWidget::update));
}

AccountSheet::~AccountSheet() = default;

QLineEdit* AccountSheet::addField(const char* promptKey, const QString& objectName, bool secure)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    AccountInput::prepare(field, secure);
    m_content->addWidget(field);
    m_keyed.append({field, promptKey});
    return field;
}

QLabel* AccountSheet::addText(const char* key, const QString& objectName, const QColor& color)
{
    auto* line = new QLabel;
    line->setObjectName(objectName);
    line->setWordWrap(true);
    line->setTextFormat(Qt::PlainText);
    QFont font = line->font();
    font.setPixelSize(int(Sizes::caption));
    line->setFont(font);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, color);
    line->setPalette(palette);
    if (key)
        m_keyed.append({line, key});
    else
        line->hide();
    m_content->addWidget(line);
    return line;
}

QAbstractButton* AccountSheet::addButton(const QString& objectName)
{
    auto* button = new QPushButton;
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    auto* spinner = new ProgressSpinner(kSpinnerDiameter, [](ColorScheme) { return Colors::midGray(); });
    spinner->setObjectName(objectName + QStringLiteral("Spinner"));
    spinner->hide();
    m_spinners.insert(button, spinner);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    row->addWidget(spinner);
    m_content->addLayout(row);
    return button;
}

void AccountSheet::showBusy(QAbstractButton* button, bool busy)
{
    if (ProgressSpinner* spinner = m_spinners.value(button))
        spinner->setVisible(busy);
}

void AccountSheet::showMessage(QLabel* line, const AccountMessage& message)
{
    m_messages.insert(line, message);
    line->setText(message.text());
    line->setVisible(!message.isEmpty());
}

void AccountSheet::retranslate()
{
    setWindowTitle(fw::tr(m_titleKey));
    m_title->setText(fw::tr(m_titleKey));
    for (const Keyed& keyed : std::as_const(m_keyed)) {
        if (auto* field = qobject_cast<QLineEdit*>(keyed.widget))
            field->setPlaceholderText(fw::tr(keyed.key));
        else if (auto* label = qobject_cast<QLabel*>(keyed.widget))
            label->setText(fw::tr(keyed.key));
    }
    for (auto shown = m_messages.cbegin(); shown != m_messages.cend(); ++shown)
        shown.key()->setText(shown.value().text());
}

void AccountSheet::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Colors::windowBackground(Theme::current()));
}

void AccountSheet::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace fw
