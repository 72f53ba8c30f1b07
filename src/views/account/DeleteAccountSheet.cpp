#include "views/account/DeleteAccountSheet.h"

#include "base/AlertPresenter.h"
#include "views/account/AccountDeletion.h"
#include "views/style/Colors.h"
#include "views/style/Sizes.h"
#include "views/style/Theme.h"
#include "views/style/Tr.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace fw {

DeleteAccountSheet::DeleteAccountSheet(LumoStore& store, AccountRequests requests, bool isOAuth,
                                       QWidget* parent)
    : AccountSheet(fw::trNoop("Delete Account"), parent)
    , m_deletion(new AccountDeletion(store, std::move(requests), this))
    , m_isOAuth(isOAuth)
{
    setObjectName(QStringLiteral("DeleteAccountSheet"));
    QLabel* warning = addText(
        fw::trNoop("Warning: This action cannot be undone. All your data will be permanently deleted."),
        QStringLiteral("warning"), &Colors::destructiveText);
    m_password = addField(fw::trNoop("Password"), QStringLiteral("passwordField"), true);
    m_delete = addButton(QStringLiteral("deleteButton"));
    QLabel* note =
        addText(fw::trNoop("A verification code has been sent to your email. Please enter the 6-digit "
                           "code to confirm account deletion."),
                QStringLiteral("codeNote"), &Colors::noticeText);
    m_code = addField(fw::trNoop("Verification Code"), QStringLiteral("codeField"), false);
    // Six characters need no more room; the field stands centred under the note.
    m_code->setMaximumWidth(int(Sizes::narrowFieldWidth));
    content()->setAlignment(m_code, Qt::AlignHCenter);
    m_confirm = addButton(QStringLiteral("confirmButton"));
    m_error = addText(nullptr, QStringLiteral("errorLine"), &Colors::destructiveText);
    for (QLabel* text : {warning, note})
        text->setAlignment(Qt::AlignCenter);
    connect(&Theme::shared(), &Theme::schemeChanged, this, &DeleteAccountSheet::applyScheme);
    applyScheme();
    m_passwordStep = {warning, m_password, m_delete};
    m_codeStep = {note, m_code, m_confirm};

    connect(m_password, &QLineEdit::textChanged, this, &DeleteAccountSheet::updateButtons);
    connect(m_code, &QLineEdit::textChanged, this, &DeleteAccountSheet::updateButtons);
    connect(m_deletion, &AccountDeletion::busyChanged, this, [this](bool busy) {
        updateButtons();
        showBusy(m_atCodeStep ? m_confirm : m_delete, busy);
    });
    connect(m_deletion, &AccountDeletion::codeSent, this, [this] {
        m_atCodeStep = true;
        // What went wrong with the password says nothing about the code.
        showMessage(m_error, {});
        showStep();
    });
    connect(m_deletion, &AccountDeletion::errorCleared, this, [this] { showMessage(m_error, {}); });
    connect(m_deletion, &AccountDeletion::failed, this, &DeleteAccountSheet::fail);
    connect(m_deletion, &AccountDeletion::closeRequested, this, &QDialog::accept);
    connect(m_delete, &QAbstractButton::clicked, this, &DeleteAccountSheet::confirmRequest);
    connect(m_confirm, &QAbstractButton::clicked, this, [this] { m_deletion->confirm(m_code->text()); });
    showStep();
    retranslate();
}

DeleteAccountSheet::~DeleteAccountSheet() = default;

void DeleteAccountSheet::applyScheme()
{
    for (QAbstractButton* button : {m_delete, m_confirm}) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, Colors::destructiveText(Theme::current()));
        button->setPalette(palette);
    }
}

void DeleteAccountSheet::showStep()
{
    for (QWidget* widget : std::as_const(m_passwordStep))
        widget->setVisible(!m_atCodeStep);
    for (QWidget* widget : std::as_const(m_codeStep))
        widget->setVisible(m_atCodeStep);
    m_password->setVisible(!m_atCodeStep && !m_isOAuth);
    updateButtons();
}

void DeleteAccountSheet::updateButtons()
{
    const bool idle = !m_deletion->isBusy();
    m_delete->setEnabled(idle && (m_isOAuth || !m_password->text().isEmpty()));
    m_confirm->setEnabled(idle && AccountDeletion::isCodeComplete(m_code->text()));
}

void DeleteAccountSheet::confirmRequest()
{
    AccountDeletion::confirmThen(
        this, [this] { m_deletion->requestCode(m_isOAuth ? QString() : m_password->text()); });
}

void DeleteAccountSheet::fail(const AccountMessage& message)
{
    showMessage(m_error, message);
    AlertPresenter::show({fw::tr("Error"), message.text(), {fw::tr("OK")}, AlertStyle::warning});
}

void DeleteAccountSheet::retranslate()
{
    AccountSheet::retranslate();
    setButtonText(m_delete, fw::tr("Delete Account"));
    setButtonText(m_confirm, fw::tr("Confirm Delete"));
}

} // namespace fw
