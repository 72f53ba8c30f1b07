/*
 * Lays out the confirmation sheet and passes the button's click on as done(). The click does not
 * close the sheet here: FeedbackView::finish() hears the signal and accepts the sheet. The button
 * is created without a caption, and retranslate() gives it and the two labels their texts, at the
 * end of the constructor and later as the language requires.
 */
#include "views/settings/FeedbackSheetView.h"

#include "views/style/Colors.h"
#include "views/style/Icons.h"
#include "views/style/PrimaryButton.h"
#include "views/style/TextStyle.h"
#include "views/style/Tr.h"

#include <QLabel>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr int kMarkTopPadding = 30;
constexpr int kTitlePadding = 20;
constexpr int kBodySidePadding = 20;
constexpr int kButtonSidePadding = 30;
constexpr int kButtonBottomPadding = 20;

} // namespace

FeedbackSheetView::FeedbackSheetView(QWidget* parent)
    : Sheet(fw::trNoop("Feedback"), Header::none, parent)
    , m_mark(new QLabel(this))
    , m_title(new QLabel(this))
    , m_body(new QLabel(this))
    , m_done(new PrimaryButton(QString(), Colors::primary(), this))
{
    setObjectName(QStringLiteral("FeedbackSheetView"));
    m_mark->setObjectName(QStringLiteral("checkmark"));
    m_mark->setFixedSize(kMarkSize, kMarkSize);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    TextStyle::apply(m_title, TextStyle::H4);
    m_body->setObjectName(QStringLiteral("body"));
    m_body->setAlignment(Qt::AlignCenter);
    m_body->setWordWrap(true);
    m_done->setObjectName(QStringLiteral("doneButton"));

    QVBoxLayout* layout = content();
    // The column itself has no side margins, because the texts stand 20 pixels in from the edges
    // and the button 30; each gets a box with its own margins.
    layout->setContentsMargins(0, kMarkTopPadding, 0, kButtonBottomPadding);
    layout->setSpacing(0);
    layout->addWidget(m_mark, 0, Qt::AlignHCenter);
    layout->addSpacing(kTitlePadding);
    auto* titleBox = new QVBoxLayout;
    titleBox->setContentsMargins(kBodySidePadding, 0, kBodySidePadding, kTitlePadding);
    titleBox->addWidget(m_title);
    layout->addLayout(titleBox);
    auto* bodyBox = new QVBoxLayout;
    bodyBox->setContentsMargins(kBodySidePadding, 0, kBodySidePadding, 0);
    bodyBox->addWidget(m_body);
    layout->addLayout(bodyBox);
    // The stretch pushes the button to the bottom of a tall sheet. The fixed 20 pixels after it
    // remain as a gap when there is no height to spare.
    layout->addStretch();
    layout->addSpacing(kTitlePadding);
    auto* buttonBox = new QVBoxLayout;
    buttonBox->setContentsMargins(kButtonSidePadding, 0, kButtonSidePadding, 0);
    buttonBox->addWidget(m_done);
    layout->addLayout(buttonBox);

    // Rendered for the screen's pixel ratio: at a ratio of 2 the mark of 80 by 80 asks for 160 by
    // 160 device pixels and stays sharp.
    m_mark->setPixmap(Icons::icon(QStringLiteral("checkmark.circle.fill"), Colors::primary())
                          .pixmap(QSize(kMarkSize, kMarkSize), devicePixelRatioF()));
    connect(m_done, &QAbstractButton::clicked, this, &FeedbackSheetView::done);
    retranslate();
}

FeedbackSheetView::~FeedbackSheetView() = default;

void FeedbackSheetView::retranslate()
{
    Sheet::retranslate();
    m_title->setText(fw::tr("Your request has been submitted."));
    m_body->setText(fw::tr("You'll receive an email with a status update within 48 hours."));
    m_done->setText(fw::tr("Done"));
}

} // namespace fw
