#pragma once

#include "views/style/Sheet.h"

class QLabel;

namespace fw {

class PrimaryButton;

// The confirmation over the feedback page once the backend took a ticket: a check mark, "Your request
// has been submitted.", when to expect an answer, and "Done". "Done" only emits done(); the page decides
// what follows. Closing the sheet any other way (Escape, the window's close button) just closes it.
class FeedbackSheetView final : public Sheet
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FeedbackSheetView)

public:
    static constexpr int kMarkSize = 80;

    explicit FeedbackSheetView(QWidget* parent = nullptr);
    ~FeedbackSheetView() override;

Q_SIGNALS:
    void done();

protected:
    void retranslate() override;

private:
    QLabel* m_mark;
    QLabel* m_title;
    QLabel* m_body;
    PrimaryButton* m_done;
};

} // namespace fw
