#include "views/account/ChangePasswordSheet.h"

#include "views/account/PasswordChange.h"
#include "views/style/Colors.h"
#include "views/style/Tr.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace fw {

ChangePasswordSheet::ChangePasswordSheet(LumoStore& store, AccountRequests requests, QWidget* parent)
    : AccountSheet(fw::trNoop("Change Password"), parent)
    , m_change(new PasswordChange(store, std::move(requests), this))
    , m_current(addField(fw::trNoop("Current Password"), QStringLiteral("currentPasswordField"), true))
    , m_new(addField(fw::trNoop("New Password"), QStringLiteral("newPasswordField"), true))
    , m_confirm(addField(fw::trNoop("Confirm New Password"), QStringLiteral("confirmPasswordField"), true))
    , m_result(addText(nullptr, QStringLiteral("resultLine"), &Colors::destructiveText))
    , m_button(addButton(QStringLiteral("changeButton")))
{
    setObjectName(QStringLiteral("ChangePasswordSheet"));
    for (QLineEdit* field : {m_current, m_new, m_confirm})
        connect(field, &QLineEdit::textChanged, this, &ChangePasswordSheet::updateButton);
    connect(m_change, &PasswordChange::busyChanged, this, [this](bool busy) {
        updateButton();
        showBusy(m_button, busy);
    });
    connect(m_change, &PasswordChange::finished, this, [this](const AccountMessage& message, bool changed) {
        setTextColor(m_result, changed ? &Colors::successLabel : &Colors::destructiveText);
        showMessage(m_result, message);
    });
    connect(m_button, &QAbstractButton::clicked, this,
            [this] { m_change->submit(m_current->text(), m_new->text()); });
    updateButton();
    retranslate();
}

ChangePasswordSheet::~ChangePasswordSheet() = default;

void ChangePasswordSheet::updateButton()
{
    m_button->setEnabled(!m_change->isBusy() &&
                         PasswordChange::isFormValid(m_current->text(), m_new->text(), m_confirm->text()));
}

void ChangePasswordSheet::retranslate()
{
    AccountSheet::retranslate();
    setButtonText(m_button, fw::tr("Change Password"));
}

} // namespace fw
