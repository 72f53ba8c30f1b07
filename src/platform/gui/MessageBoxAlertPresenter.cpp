#include "platform/gui/MessageBoxAlertPresenter.h"

#include "base/Localization.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace fw {

namespace {

// QMessageBox's name for the label of the informative text.
constexpr auto kInformativeLabel = "qt_msgbox_informativelabel";

QMessageBox::Icon iconFor(AlertStyle style)
{
    switch (style) {
    case AlertStyle::warning:
        return QMessageBox::Warning;
    case AlertStyle::critical:
        return QMessageBox::Critical;
    case AlertStyle::informational:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

void MessageBoxAlertPresenter::present(const AlertRequest& request, Completion completion)
{
    auto* box =
        new QMessageBox(iconFor(request.style), QCoreApplication::applicationName(), request.messageText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->setInformativeText(request.informativeText);
    // Alerts carry backend messages and file names: text that looks like markup is shown as written. The
    // box's own format setting leaves the informative label alone.
    box->setTextFormat(Qt::PlainText);
    // Selectable, so that an address or a message can be copied out of the alert.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (auto* informative = box->findChild<QLabel*>(QLatin1String(kInformativeLabel))) {
        informative->setTextFormat(Qt::PlainText);
        informative->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    const QString cancel = Localization::localizedForSystem(QStringLiteral("Cancel"));
    QList<QAbstractButton*> buttons;
    for (qsizetype i = 0; i < request.buttons.size(); ++i) {
        const QString& title = request.buttons[i];
        const bool isCancel = i > 0 && title == cancel;
        const auto role = i == 0     ? QMessageBox::AcceptRole
                          : isCancel ? QMessageBox::RejectRole
                                     : QMessageBox::ActionRole;
        QPushButton* button = box->addButton(title, role);
        if (i == 0)
            box->setDefaultButton(button);
        if (isCancel)
            box->setEscapeButton(button);
        buttons.append(button);
    }
    if (buttons.size() == 1)
        box->setEscapeButton(buttons.first());
    // QMessageBox makes itself only as wide as its shortest wrap allows, which puts two or three words on
    // a line and leaves the window manager no room for the title: a spacer across the whole grid gives it
    // a width that reads.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(kMinimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());

    QObject::connect(
        box, &QMessageBox::finished, box, [box, buttons, completion = std::move(completion)](int) {
            // Closing the window is the Escape key: the escape button's answer, when there is one.
            QAbstractButton* chosen = box->clickedButton() ? box->clickedButton() : box->escapeButton();
            const int index = int(buttons.indexOf(chosen));
            if (completion)
                completion(index < 0 ? kNotShown : index);
        });
    box->show();
    box->raise();
    box->activateWindow();
}

} // namespace fw
