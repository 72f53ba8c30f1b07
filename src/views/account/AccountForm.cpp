/*
 * Lays out a scrolling column of heading, description and input rows above a fixed submit button,
 * and keeps their texts in the current language. The constructor builds the frame without rows;
 * the owner then adds inputs with addField, other widgets with addBelowRows and the button's texts
 * with setButtonTexts. Texts are held as keys, so retranslate can write them all again at any
 * time, and the methods that add a text or change which one applies end by calling it. Widgets
 * given to addBelowRows are only placed here: their texts stay the caller's job.
 */
#include "views/account/AccountForm.h"

#include "views/account/AccountButton.h"
#include "views/style/PageScrollArea.h"
#include "views/style/Sizes.h"
#include "views/style/SymbolHeading.h"
#include "views/style/TextField.h"
#include "views/style/TextStyle.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace fw {

// The key pointers are stored as they are, not copied, so they must outlive the form, as string
// literals do. The child widgets start without a parent and get one when their layout is installed
// on a widget.
AccountForm::AccountForm(const QString& symbol, const char* titleKey, const char* descriptionKey,
                         QWidget* parent)
    : QWidget(parent)
    , m_titleKey(titleKey)
    , m_descriptionKey(descriptionKey)
    , m_heading(new SymbolHeading(symbol))
    , m_description(new QLabel)
    , m_rows(new QVBoxLayout)
    , m_column(nullptr)
    , m_button(new AccountButton(AccountButton::Fill::solid, kButtonSize))
{
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setWordWrap(true);
    TextStyle::apply(m_description, TextStyle::SecondaryLabel);

    m_rows->setContentsMargins(0, int(Sizes::defaultPadding), 0, int(Sizes::defaultPadding));
    m_rows->setSpacing(kRowSpacing);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, kScrollTopPadding, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_heading);
    // A layout of its own gives the description side padding without narrowing the heading or the
    // rows.
    auto* description = new QVBoxLayout;
    description->setContentsMargins(int(Sizes::defaultPadding), kDescriptionTopPadding,
                                    int(Sizes::defaultPadding), 0);
    description->addWidget(m_description);
    m_column->addLayout(description);
    m_column->addLayout(m_rows);
    // Must stay the last item of the column: addBelowRows inserts just ahead of it by counting
    // from the end.
    m_column->addStretch();

    m_button->setObjectName(QStringLiteral("submitButton"));
    QFont headline = m_button->font();
    headline.setBold(true);
    m_button->setFont(headline);
    auto* buttonBox = new QHBoxLayout;
    buttonBox->setContentsMargins(kButtonHorizontalPadding, kButtonVerticalPadding, kButtonHorizontalPadding,
                                  kButtonVerticalPadding);
    buttonBox->addStretch();
    buttonBox->addWidget(m_button);
    buttonBox->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(0);
    // Stretch factor 1 hands the spare height to the scroll area, so the button stays at the
    // bottom edge and does not scroll away.
    layout->addWidget(new PageScrollArea(content), 1);
    layout->addLayout(buttonBox);

    retranslate();
}

AccountForm::~AccountForm() = default;

// Appends a row below the earlier ones and returns its input, which belongs to the form. The key
// is remembered beside the label for later language changes, so it has to outlive the form too.
QLineEdit* AccountForm::addField(const char* labelKey, const QString& objectName, bool secure)
{
    auto* label = new QLabel;
    label->setFixedWidth(kLabelWidth);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    label->setWordWrap(true);
    auto* field = new TextField(secure);
    field->setObjectName(objectName);
    field->setFixedWidth(kFieldWidth);
    // Lets a mnemonic in the label's text move the focus to the input.
    label->setBuddy(field);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(kRowPadding, 0, kRowPadding, 0);
    // The equal stretches on both sides centre the row. Since label and input have fixed widths,
    // the columns of all rows line up.
    row->addStretch();
    row->addWidget(label);
    row->addWidget(field);
    row->addStretch();
    m_rows->addLayout(row);
    m_labels.append({label, labelKey});
    retranslate();
    return field;
}

// Repeated calls stack their widgets in call order. At first the column holds heading,
// description, rows and stretch, so a count of 4 gives index 3; the next call finds 5 items and
// inserts at 4, below the first widget.
void AccountForm::addBelowRows(QWidget* widget, int horizontalPadding, Qt::Alignment alignment)
{
    auto* box = new QHBoxLayout;
    box->setContentsMargins(horizontalPadding, kExtraTopPadding, horizontalPadding, 0);
    box->addWidget(widget, 0, alignment);
    // Before the stretch that keeps the content at the top.
    m_column->insertLayout(m_column->count() - 1, box);
}

void AccountForm::setButtonTexts(const char* idleKey, const char* busyKey)
{
    m_idleKey = idleKey;
    m_busyKey = busyKey;
    retranslate();
}

void AccountForm::setBusy(bool busy)
{
    // Comes before retranslate, which asks the button whether it is busy to choose between the two
    // texts.
    m_button->setBusy(busy);
    retranslate();
}

void AccountForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void AccountForm::retranslate()
{
    m_heading->setText(fw::tr(m_titleKey));
    m_description->setText(fw::tr(m_descriptionKey));
    for (const Row& row : std::as_const(m_labels))
        row.label->setText(fw::tr(row.key));
    m_button->setText(fw::tr(m_button->isBusy() ? m_busyKey : m_idleKey));
}

} // namespace fw
