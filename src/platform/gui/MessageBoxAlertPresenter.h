#pragma once

#include "base/AlertPresenter.h"

namespace fw {

// Alerts as application-modal QMessageBoxes, opened without a nested event loop, their texts shown as
// plain text. The first button is the default; a button titled "Cancel" (as localised) answers the
// Escape key, and so does the only button of a one-button alert. The application installs one at launch with
// AlertPresenter::setShared.
class MessageBoxAlertPresenter final : public AlertPresenter
{
public:
    // The narrowest box: a long message wraps into lines of many words, and the title fits its bar.
    static constexpr int kMinimumWidth = 440;

    void present(const AlertRequest& request, Completion completion) override;
};

} // namespace fw
