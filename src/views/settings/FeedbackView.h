#pragma once

#include "backend/TicketSubmission.h"
#include "base/AlertPresenter.h"

#include <optional>
#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QPlainTextEdit;

namespace fw {

class ApiService;
class FeedbackSheetView;
class PrimaryButton;
class ResponsiveText;
class SymbolHeading;

// The settings window's "Submit Feedback" page (PageType::feedback): a free-text question or problem
// report sent to the backend as a support ticket, which the service answers by e-mail.
//
// "Submit" sends the text as typed and reads "Submitting..." (greyed, not pressable) until the answer.
// An accepted ticket empties the editor and opens the confirmation sheet; its "Done" resets the page
// and emits dismissRequested(), for the window to leave the page. A refused or failed ticket shows the
// alert "Error" through the installed AlertPresenter, with the backend's message as it came, and keeps
// the text for another try. The consent line's " Privacy Policy " opens the privacy policy of the
// deployment's documentation site through the installed UrlOpener.
class FeedbackView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FeedbackView)

public:
    // Sends the ticket through `api`.
    explicit FeedbackView(ApiService& api, QWidget* parent = nullptr);
    // Sends it through `request` instead (the pictures of the page use canned answers).
    explicit FeedbackView(TicketSubmission::Request request, QWidget* parent = nullptr);
    ~FeedbackView() override;

    TicketSubmission& submission() { return m_submission; }

    // The alert of a refused or failed ticket: `message` is the backend's text, if it gave one.
    static AlertRequest refusedAlert(const std::optional<QString>& message);

Q_SIGNALS:
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void applyScheme();
    void updatePlaceholder();
    void showSubmitting(bool isSubmitting);
    void showAccepted();
    void finish();

    TicketSubmission m_submission;
    SymbolHeading* m_heading;
    QLabel* m_invitation;
    QFrame* m_editorFrame;
    QPlainTextEdit* m_editor;
    ResponsiveText* m_consent;
    PrimaryButton* m_submit;
    QPointer<FeedbackSheetView> m_sheet;
};

} // namespace fw
