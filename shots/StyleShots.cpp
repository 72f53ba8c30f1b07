// The style kit's gallery: every text style, every block quote bar, the three buttons (the border button
// on the light surface it is made for), a mixed text block, one of each of the kit's widgets (card and
// card rows, divider, input, text link, switch, busy indicator) and every icon of the icon table, on the
// window background of the scheme.

#include "ShotRegistry.h"
#include "views/style/BlockQuote.h"
#include "views/style/BorderButton.h"
#include "views/style/Card.h"
#include "views/style/CardRow.h"
#include "views/style/Colors.h"
#include "views/style/Divider.h"
#include "views/style/Icons.h"
#include "views/style/LinkButton.h"
#include "views/style/PrimaryButton.h"
#include "views/style/ProgressSpinner.h"
#include "views/style/ResponsiveText.h"
#include "views/style/SecondButton.h"
#include "views/style/TextField.h"
#include "views/style/TextStyle.h"
#include "views/style/Theme.h"
#include "views/style/ToggleSwitch.h"
#include "views/style/Tr.h"

#include <array>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <utility>

namespace {

using namespace fw;

// Used as the fixed width of the scene; the height follows from the content.
constexpr int kGalleryWidth = 560;
constexpr int kMargin = 24;
constexpr int kSpacing = 14;
constexpr int kIconSize = 24;
// Eleven icons of 24 with ten gaps of 14 take 404 of the 512 pixels between the margins.
constexpr int kIconColumns = 11;
// Narrow enough for the mixed text block to wrap in every language.
constexpr int kMixedTextWidth = 300;
constexpr int kSpinnerDiameter = 20;

// The light surface the border button is made for, in either scheme.
class LightPlate final : public QWidget
{
public:
    explicit LightPlate(QWidget* parent)
        : QWidget(parent)
    {}

protected:
    // The temporary painter ends with the statement, as painting on a widget has to end before its
    // paint event returns.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Colors::lightBackground()); }
};

// Each text is only marked for translation here; retranslate looks it up, so these entries stay
// keys in whatever language is shown.
constexpr std::array kTextStyles{
    std::pair{TextStyle::H1, trNoop("Heading 1")},
    std::pair{TextStyle::H2, trNoop("Heading 2")},
    std::pair{TextStyle::H3, trNoop("Heading 3")},
    std::pair{TextStyle::H4, trNoop("Heading 4")},
    std::pair{TextStyle::BoldParagraph, trNoop("Bold paragraph")},
    std::pair{TextStyle::Paragraph,
              trNoop("A paragraph takes the font around it and wraps onto as many lines as it needs.")},
    std::pair{TextStyle::SecondaryText, trNoop("Secondary text for details and hints")},
    std::pair{TextStyle::SecondaryLabel, trNoop("A grey label that reads on every surface")},
};

constexpr std::array kQuotes{
    std::pair{BlockQuote::Primary, trNoop("A note in the primary colour")},
    std::pair{BlockQuote::Success, trNoop("The connection is ready.")},
    std::pair{BlockQuote::Warning, trNoop("Your plan ends in three days.")},
    std::pair{BlockQuote::Error, trNoop("The connection failed.")},
};

// Built once and then kept in step with language and scheme. The constructor creates the labels
// and buttons without text and notes them in lists or members; retranslate and paintIcons fill
// them, first at the end of the constructor and again when a change is announced.
class StyleGallery final : public QWidget
{
public:
    StyleGallery()
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
        layout->setSpacing(kSpacing);

        // The label stays empty here. Its key goes into m_texts, from which retranslate sets the
        // text, so a label left out of that list would stay blank.
        for (const auto& [style, key] : kTextStyles) {
            auto* label = new QLabel(this);
            label->setWordWrap(true);
            TextStyle::apply(label, style);
            layout->addWidget(label);
            m_texts.append({label, key});
        }

        for (const auto& [style, key] : kQuotes) {
            auto* label = new QLabel(this);
            label->setWordWrap(true);
            TextStyle::apply(label, TextStyle::Paragraph);
            // The quote shows the label, while m_texts still points at the label itself; the text
            // can change without touching the quote.
            layout->addWidget(new BlockQuote(style, label, this));
            m_texts.append({label, key});
        }

        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(kSpacing);
        auto* plate = new LightPlate(this);
        auto* plateLayout = new QHBoxLayout(plate);
        plateLayout->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
        // Has the plate as parent, so it is drawn on the light surface and not on the scheme's
        // background.
        m_borderButton = new BorderButton(QString(), plate);
        plateLayout->addWidget(m_borderButton);
        m_secondButton = new SecondButton(QString(), this);
        buttons->addWidget(plate);
        buttons->addWidget(m_secondButton);
        // Takes up the spare width, which keeps the plate and the second button together at the
        // leading edge.
        buttons->addStretch();
        layout->addLayout(buttons);
        m_primaryButton = new PrimaryButton(QString(), Colors::primary(), this);
        layout->addWidget(m_primaryButton);

        // Starts without content; retranslate supplies the parts, since they are made from
        // translated strings.
        m_mixedText = new ResponsiveText({}, this);
        m_mixedText->setMaximumWidth(kMixedTextWidth);
        layout->addWidget(m_mixedText);

        auto* card = new Card(Card::Fill::raised, this);
        // The card rows and the text link below receive their keys untranslated and are not in
        // m_texts, so retranslate does not reach them.
        card->addRow(new CardRow(trNoop("A row of a card"), QStringLiteral("chevron.right"), card));
        auto* destructive = new CardRow(trNoop("A destructive row"), QStringLiteral("trash"), card);
        destructive->setDestructive(true);
        card->addRow(destructive);
        auto* busy = new CardRow(trNoop("A busy row"), QStringLiteral("chevron.right"), card);
        busy->setBusy(true);
        card->addRow(busy);
        layout->addWidget(card);
        layout->addWidget(new Divider(Qt::Horizontal, this));

        auto* controls = new QHBoxLayout;
        controls->setSpacing(kSpacing);
        m_field = new TextField(false, this);
        // The stretch factor gives the field the width that the link, the switch and the spinner
        // leave over.
        controls->addWidget(m_field, 1);
        controls->addWidget(new LinkButton(trNoop("A text link"), this));
        auto* toggle = new ToggleSwitch(this);
        toggle->setOn(true);
        controls->addWidget(toggle);
        // The colour is passed as a function instead of a value, so no colour of the present
        // scheme is fixed here.
        controls->addWidget(new ProgressSpinner(kSpinnerDiameter, &Colors::secondaryLabel, this));
        layout->addLayout(controls);

        auto* icons = new QGridLayout;
        icons->setSpacing(kSpacing);
        const QStringList symbols = Icons::symbols();
        // Fills the grid row by row: with eleven columns, index 25 lands in row 2, column 3, both
        // counted from zero. The symbol is kept beside its label because the pixmap has to be made
        // again later.
        for (int i = 0; i < symbols.size(); ++i) {
            auto* icon = new QLabel(this);
            icon->setFixedSize(kIconSize, kIconSize);
            icon->setToolTip(symbols.at(i));
            icons->addWidget(icon, i / kIconColumns, i % kIconColumns);
            m_icons.append({icon, symbols.at(i)});
        }
        layout->addLayout(icons);
        layout->addStretch();

        // With `this` as context the connection ends with the gallery, so a later scheme change
        // cannot call into a deleted widget.
        connect(&Theme::shared(), &Theme::schemeChanged, this, [this] { paintIcons(); });
        // Both passes go through the lists and members filled above, so they have to come after
        // the last widget is created.
        paintIcons();
        retranslate();
    }

protected:
    // Language and direction changes reach the widget as events, unlike the scheme, which comes as
    // a signal. The base class handles the event first.
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        else if (event->type() == QEvent::LayoutDirectionChange)
            paintIcons();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The scheme is read at each paint and not stored, so a repaint is enough to bring the
        // background up to date.
        painter.fillRect(rect(), Theme::current() == ColorScheme::dark ? Colors::darkBackground()
                                                                       : Colors::lightBackground());
    }

private:
    // Labels and buttons keep the finished string, not its key, so each text has to be looked up
    // and set again after a language change.
    void retranslate()
    {
        for (const auto& [label, key] : m_texts)
            label->setText(fw::tr(key));
        m_borderButton->setText(fw::tr("Border button"));
        m_secondButton->setText(fw::tr("Second button"));
        m_primaryButton->setText(fw::tr("Primary button"));
        m_field->setPlaceholderText(fw::tr("An input's prompt"));
        // Replaces the whole block. The middle key carries the spaces on both sides of the link,
        // so a translation has to keep whatever separates it from its neighbours. The link's
        // action is empty.
        m_mixedText->setContent(
            {MixContent::makeStaticText(fw::tr("Words wrap one by one, and a click on the")),
             MixContent::makeResponsiveText(fw::tr(" linked words "), [] {}),
             MixContent::makeStaticText(fw::tr("runs an action."))});
    }

    // A pixmap keeps the colour it was drawn with, so every icon is rendered again when the scheme
    // or the layout direction changes.
    void paintIcons()
    {
        const QColor tint = Colors::textColor(Theme::current());
        // The size below is in logical pixels: at a ratio of 2, a 24 by 24 icon is rendered from
        // 48 by 48 device pixels and stays sharp.
        const qreal scale = devicePixelRatioF();
        for (const auto& [label, symbol] : m_icons) {
            // The tray icon and the logo are requested without a tint and keep their own colours;
            // the other symbols take the text colour of the scheme.
            const bool ownColours =
                symbol == QLatin1String(Icons::kTrayIcon) || symbol == QLatin1String(Icons::kLogo);
            const QIcon icon = ownColours ? Icons::icon(symbol) : Icons::icon(symbol, tint);
            label->setPixmap(icon.pixmap(QSize(kIconSize, kIconSize), scale));
        }
    }

    // Storing the bare key pointers is enough because they point to string literals. The labels
    // belong to the widget tree, not to these lists.
    QList<std::pair<QLabel*, const char*>> m_texts;
    QList<std::pair<QLabel*, QString>> m_icons;
    BorderButton* m_borderButton = nullptr;
    SecondButton* m_secondButton = nullptr;
    PrimaryButton* m_primaryButton = nullptr;
    ResponsiveText* m_mixedText = nullptr;
    TextField* m_field = nullptr;
};

// The context goes unused: the gallery follows the shared theme and its own change events, and
// needs nothing from the store.
const shots::ShotRegistry::Registration gallery{
    {QStringLiteral("style-gallery"), [](shots::ShotContext&) -> QWidget* { return new StyleGallery; },
     kGalleryWidth}};

} // namespace
