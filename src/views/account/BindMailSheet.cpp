/*
 * Joins a form of three fields to an EmailBinding, which does the sending and reports through
 * signals. The sheet turns those signals into the button's state, the spinner, the two message
 * lines and its own closing. Both updateButton() and retranslate() read isBusy(), so a change of
 * the busy state has to run both.
 */
#include "views/account/BindMailSheet.h"

#include "backend/LumoStore.h"
#include "base/Utils.h"
#include "views/account/EmailBinding.h"
#include "views/style/Colors.h"
#include "views/style/Tr.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace fw {

// Each initialiser from m_email to m_success also appends its row. Members are initialised in the
// order the header declares them, so moving a declaration there moves the row on screen.
BindMailSheet::BindMailSheet(LumoStore& store, AccountRequests requests, QWidget* parent)
    : AccountSheet(fw::trNoop("Bind Email"), parent)
    , m_store(store)
    , m_binding(new EmailBinding(store, std::move(requests), this))
    , m_email(addField(fw::trNoop("Your Email"), QStringLiteral("emailField"), false))
    , m_password(addField(fw::trNoop("New Password"), QStringLiteral("passwordField"), true))
    , m_confirm(addField(fw::trNoop("Confirm Password"), QStringLiteral("confirmPasswordField"), true))
    , m_error(addText(nullptr, QStringLiteral("errorLine"), &Colors::destructiveText))
    , m_success(addText(nullptr, QStringLiteral("successLine"), &Colors::successLabel))
    , m_button(nullptr)
{
    setObjectName(QStringLiteral("BindMailSheet"));
    addText(fw::trNoop("Password should have at least 6 characters."), QStringLiteral("hint"),
            &Colors::secondaryLabel);
    // Made after the hint so that it forms the last row; until here m_button is null, and no
    // signal that uses it is connected yet.
    m_button = addButton(QStringLiteral("bindButton"));
    for (QLineEdit* field : {m_email, m_password, m_confirm})
        connect(field, &QLineEdit::textChanged, this, &BindMailSheet::updateButton);
    connect(m_binding, &EmailBinding::busyChanged, this, [this](bool busy) {
        updateButton();
        showBusy(m_button, busy);
        // Changes the button between "Bind Email" and "Binding..." and fits its minimum width to
        // the new text.
        retranslate();
    });
    connect(m_binding, &EmailBinding::started, this, [this] {
        // An empty message hides its line, so the result of an earlier attempt does not stand
        // beside the new one.
        showMessage(m_error, {});
        showMessage(m_success, {});
    });
    connect(m_binding, &EmailBinding::failed, this,
            [this](const AccountMessage& message) { showMessage(m_error, message); });
    connect(m_binding, &EmailBinding::bound, this,
            [this](const AccountMessage& message) { showMessage(m_success, message); });
    connect(m_binding, &EmailBinding::closeRequested, this, &QDialog::accept);
    connect(m_button, &QAbstractButton::clicked, this,
            [this] { m_binding->submit(m_email->text(), m_password->text(), m_confirm->text()); });
    // No signal has fired yet, so the first state and texts are set by hand. Both calls use
    // m_button and must follow its creation.
    updateButton();
    retranslate();
}

BindMailSheet::~BindMailSheet() = default;

void BindMailSheet::showEvent(QShowEvent* event)
{
    AccountSheet::showEvent(event);
    const QString stored = m_store.account().email;
    // Happens at each showing and replaces what the field held; without a valid stored address the
    // field is left alone. A changed text emits textChanged, which brings the button up to date.
    if (Utils::isValidEmail(stored))
        m_email->setText(stored);
}

void BindMailSheet::updateButton()
{
    m_button->setEnabled(!m_binding->isBusy() &&
                         EmailBinding::isFormValid(m_email->text(), m_password->text(), m_confirm->text()));
}

void BindMailSheet::retranslate()
{
    AccountSheet::retranslate();
    setButtonText(m_button, m_binding->isBusy() ? fw::tr("Binding...") : fw::tr("Bind Email"));
}

} // namespace fw
