/*
 * Takes a message from the user, hands it to m_submission and shows how it went. A click on the
 * button starts the submission, and its signals drive the rest: submittingChanged sets the button,
 * accepted opens the confirmation sheet and refused brings up an alert. Whether a ticket is on its
 * way is always asked of m_submission, not kept here a second time. The sheet's done() leads to
 * finish(), which closes the sheet and asks for the page to be left. Texts come from retranslate()
 * and the scheme's colours from applyScheme().
 */
#include "views/settings/FeedbackView.h"

#include "backend/ApiService.h"
#include "base/Deployment.h"
#include "platform/UrlOpener.h"
#include "views/settings/ActionButtonFill.h"
#include "views/settings/FeedbackSheetView.h"
#include "views/style/Colors.h"
#include "views/style/PageScrollArea.h"
#include "views/style/PrimaryButton.h"
#include "views/style/ResponsiveText.h"
#include "views/style/SymbolHeading.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr auto kServerError = fw::trNoop("Server Error");
constexpr int kColumnTopPadding = 10;
constexpr int kColumnSpacing = 20;
constexpr int kSidePadding = 26;
constexpr int kEditorMinimumHeight = 150;
constexpr int kEditorPadding = 10;
constexpr int kEditorCornerRadius = 15;
constexpr qreal kEditorBackgroundOpacity = 0.1;
constexpr int kConsentTopPadding = 6;
constexpr int kConsentBottomPadding = 20;
constexpr int kButtonSidePadding = 38;
constexpr int kButtonVerticalPadding = 15;

// The link of the consent line goes where the translation puts the placeholder.
const QRegularExpression& linkPlaceholder()
{
    // Matches "%@" as well as the numbered form "%1$@" that a translation may use. The pattern is
    // built once, on the first call.
    static const QRegularExpression pattern(QStringLiteral(R"(%(?:1\$)?@)"));
    return pattern;
}

} // namespace

// The lambda holds a reference to `api`, which therefore has to outlive the view.
FeedbackView::FeedbackView(ApiService& api, QWidget* parent)
    : FeedbackView(
          [&api](JsonResolver resolve, const QString& message) { api.feedback(std::move(resolve), message); },
          parent)
{}

// Works with any request function, so the page can run without an ApiService. The widgets are
// created without a parent and get one when the layouts that hold them are installed.
FeedbackView::FeedbackView(TicketSubmission::Request request, QWidget* parent)
    : QWidget(parent)
    , m_submission(std::move(request))
    , m_heading(new SymbolHeading(QStringLiteral("text.bubble")))
    , m_invitation(new QLabel)
    , m_editorFrame(new QFrame)
    , m_editor(new QPlainTextEdit)
    , m_consent(new ResponsiveText)
    , m_submit(new PrimaryButton(QString(), Colors::primary()))
{
    setObjectName(QStringLiteral("FeedbackView"));

    m_invitation->setObjectName(QStringLiteral("invitation"));
    m_invitation->setAlignment(Qt::AlignCenter);
    m_invitation->setWordWrap(true);

    // applyScheme() selects the frame by this name; renaming it here alone would lose the fill and
    // the border.
    m_editorFrame->setObjectName(QStringLiteral("editorFrame"));
    m_editorFrame->setMinimumHeight(kEditorMinimumHeight);
    m_editor->setObjectName(QStringLiteral("editor"));
    m_editor->setFrameShape(QFrame::NoFrame);
    // The editor's own background would cover the tint of the frame around it.
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    // The editor's focus changes reach this view through the filter alone, and the hint depends on
    // them.
    m_editor->installEventFilter(this);
    auto* editorBox = new QVBoxLayout(m_editorFrame);
    editorBox->setContentsMargins(kEditorPadding, kEditorPadding, kEditorPadding, kEditorPadding);
    editorBox->addWidget(m_editor);

    m_consent->setObjectName(QStringLiteral("consent"));

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, kColumnTopPadding, 0, 0);
    column->setSpacing(kColumnSpacing);
    column->addWidget(m_heading);
    // Gives a widget side margins of 26 pixels through a box of its own, while the heading keeps
    // the full width of the column.
    const auto padded = [column](QWidget* widget, int top, int bottom) {
        auto* box = new QVBoxLayout;
        box->setContentsMargins(kSidePadding, top, kSidePadding, bottom);
        box->addWidget(widget);
        column->addLayout(box);
    };
    padded(m_invitation, 0, 0);
    padded(m_editorFrame, 0, 0);
    column->addStretch();

    auto* scroll = new PageScrollArea(content);

    m_submit->setObjectName(QStringLiteral("submitButton"));
    // The button is the object's parent and deletes it, so no pointer is kept here.
    new ActionButtonFill(m_submit);
    auto* buttonBox = new QVBoxLayout;
    buttonBox->setContentsMargins(kButtonSidePadding, kButtonVerticalPadding, kButtonSidePadding,
                                  kButtonVerticalPadding);
    buttonBox->addWidget(m_submit);

    // The consent belongs to the Submit button: it stays in view above it, however short the window.
    auto* consentBox = new QVBoxLayout;
    consentBox->setContentsMargins(kSidePadding, kConsentTopPadding, kSidePadding, kConsentBottomPadding);
    consentBox->addWidget(m_consent);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The scroll area takes all spare height; the consent and the button below it do not scroll.
    layout->addWidget(scroll, 1);
    layout->addLayout(consentBox);
    layout->addLayout(buttonBox);

    connect(m_submit, &QAbstractButton::clicked, this,
            [this] { m_submission.submit(m_editor->toPlainText()); });
    connect(&m_submission, &TicketSubmission::submittingChanged, this, &FeedbackView::showSubmitting);
    connect(&m_submission, &TicketSubmission::accepted, this, &FeedbackView::showAccepted);
    // The lambda uses nothing of the view; naming `this` as the context ends the connection
    // together with the view.
    connect(&m_submission, &TicketSubmission::refused, this,
            [](const std::optional<QString>& message) { AlertPresenter::show(refusedAlert(message)); });
    connect(&Theme::shared(), &Theme::schemeChanged, this, &FeedbackView::applyScheme);

    applyScheme();
    showSubmitting(m_submission.isSubmitting());
    retranslate();
}

FeedbackView::~FeedbackView() = default;

// A refusal without a message shows "Server Error". The backend's message and this fallback are
// both passed through fw::tr().
AlertRequest FeedbackView::refusedAlert(const std::optional<QString>& message)
{
    return AlertRequest{fw::tr("Error"),
                        fw::tr(message.value_or(QLatin1String(kServerError))),
                        {fw::tr("OK")},
                        AlertStyle::warning};
}

bool FeedbackView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        updatePlaceholder();
    return QWidget::eventFilter(watched, event);
}

void FeedbackView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Colors::windowBackground(Theme::current()));
}

void FeedbackView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void FeedbackView::retranslate()
{
    setWindowTitle(fw::tr("Feedback"));
    m_heading->setText(fw::tr("Feedback"));
    m_invitation->setText(
        fw::tr("We value your feedback! Let us know what's on your mind or tell us if you've "
               "encountered any issues."));
    updatePlaceholder();
    m_editor->setAccessibleName(fw::tr("Describe the issue or share your suggestions..."));
    // The state is asked for again because the language may change while a ticket is on its way,
    // and the button must then still read "Submitting...".
    showSubmitting(m_submission.isSubmitting());

    const QString sentence =
        fw::tr("By tapping \"Submit\", some data including logs and crash data will be sent "
               "to Fernwick to fix problems and improve our services, subject to our %@.");
    // Captures nothing and looks the address up only when the link is used, so it does not depend
    // on the view's lifetime.
    const auto openPrivacyPolicy = [] {
        // A deployment without a documentation site has no page to open.
        const QUrl page =
            Deployment::current().documentationURL(QLatin1String(Deployment::kPrivacyPolicyPath));
        if (page.isValid())
            UrlOpener::openUrl(page);
    };
    const auto link = MixContent::makeResponsiveText(
        QLatin1Char(' ') + fw::tr("Privacy Policy") + QLatin1Char(' '), openPrivacyPolicy);
    const auto placeholder = linkPlaceholder().match(sentence);
    // For a sentence ending in "subject to our %@." the pieces are the text before the
    // placeholder, the link and the final ".". A translation without a placeholder gets the link
    // at its end, so the policy can still be reached.
    if (placeholder.hasMatch())
        m_consent->setContent({MixContent::makeStaticText(sentence.left(placeholder.capturedStart())), link,
                               MixContent::makeStaticText(sentence.mid(placeholder.capturedEnd()))});
    else
        m_consent->setContent({MixContent::makeStaticText(sentence), link});
}

void FeedbackView::applyScheme()
{
    const ColorScheme scheme = Theme::current();
    // The text colour at 0.1 opacity gives a tint that follows the scheme. It is written below as
    // HexArgb, since HexRgb would drop the opacity and fill the frame solid.
    QColor background = Colors::textColor(scheme);
    background.setAlphaF(float(kEditorBackgroundOpacity));
    // The faint fill alone hardly stands out from the window: the kit's input edge marks the field.
    m_editorFrame->setStyleSheet(
        QStringLiteral(
            "QFrame#editorFrame { background-color: %1; border: 1px solid %2; border-radius: %3px; }")
            .arg(background.name(QColor::HexArgb), Colors::fieldEdge(scheme).name(QColor::HexRgb))
            .arg(kEditorCornerRadius));
    // paintEvent() fills the view with the scheme's window background, so the whole view has to be
    // repainted, not just the frame.
    update();
}

void FeedbackView::updatePlaceholder()
{
    // The hint stands in for the text only until the user starts to write.
    m_editor->setPlaceholderText(
        m_editor->hasFocus() ? QString() : fw::tr("Describe the issue or share your suggestions..."));
}

void FeedbackView::showSubmitting(bool isSubmitting)
{
    // A disabled button takes no second click while a ticket is on its way. The change also
    // reaches ActionButtonFill as an EnabledChange event, which turns the button grey or back to
    // the accent.
    m_submit->setEnabled(!isSubmitting);
    m_submit->setText(isSubmitting ? fw::tr("Submitting...") : fw::tr("Submit"));
}

void FeedbackView::showAccepted()
{
    // Cleared on acceptance, not on submission: after a refusal the text is still there for
    // another try.
    m_editor->clear();
    auto* sheet = new FeedbackSheetView(this);
    // The sheet deletes itself once closed, and the next accepted ticket gets a new one.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &FeedbackSheetView::done, this, &FeedbackView::finish);
    m_sheet = sheet;
    sheet->open();
}

void FeedbackView::finish()
{
    // The sheet may be gone by now, so the pointer is checked first.
    if (m_sheet)
        m_sheet->accept();
    m_editor->clear();
    // Giving up the focus also brings the hint back, by way of eventFilter() and
    // updatePlaceholder().
    m_editor->clearFocus();
    // Comes last, since whoever hears it may take this page away.
    Q_EMIT dismissRequested();
}

} // namespace fw
