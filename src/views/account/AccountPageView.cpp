/*
 * Builds the signed-in page once, with the rows for both kinds of account, and then only shows,
 * hides or retitles them. The store drives it: a changed account runs follow, which picks the
 * visible rows, and the loss of the login closes an open sheet. Clicks go two ways: logging out
 * and deleting an Apple account run through helper objects owned by the page, while the other rows
 * create a sheet and pass it to present. present keeps track of one sheet at a time. Language and
 * layout direction changes arrive through changeEvent.
 */
#include "views/account/AccountPageView.h"

#include "backend/LumoStore.h"
#include "views/account/AccountLogout.h"
#include "views/account/AppleAccountDeletion.h"
#include "views/account/BindMailSheet.h"
#include "views/account/ChangePasswordSheet.h"
#include "views/account/DeleteAccountSheet.h"
#include "views/account/ForgotPasswordSheet.h"
#include "views/style/Card.h"
#include "views/style/CardRow.h"
#include "views/style/Sizes.h"
#include "views/style/TextStyle.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace fw {

namespace {

// A grey caption above a card, indented like the card's rows.
QLabel* caption(const QString& objectName, QVBoxLayout* column)
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    // The caption also shows the account's address, which must appear literally and not be read as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(int(Sizes::caption));
    label->setFont(font);
    TextStyle::apply(label, TextStyle::SecondaryLabel);
    column->addWidget(label);
    return label;
}

CardRow* row(const QString& objectName, const char* titleKey, const char* symbol)
{
    auto* result = new CardRow(titleKey, QLatin1String(symbol));
    result->setObjectName(objectName);
    return result;
}

} // namespace

// The store is kept by reference and must outlive the page. The requests are copied, so the
// caller's object need not stay.
AccountPageView::AccountPageView(LumoStore& store, AccountRequests requests, AppleIdAuthorizer& authorizer,
                                 QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_requests(requests)
    , m_logout(new AccountLogout(store, requests, this))
    , m_appleDeletion(new AppleAccountDeletion(store, requests, authorizer, this))
    , m_changePassword(
          row(QStringLiteral("changePasswordRow"), fw::trNoop("Change Password"), "chevron.right"))
    , m_forgotPassword(
          row(QStringLiteral("forgotPasswordRow"), fw::trNoop("Forgot Password"), "chevron.right"))
    , m_bindEmail(row(QStringLiteral("bindEmailRow"), fw::trNoop("Bind Email"), "envelope"))
    , m_delete(row(QStringLiteral("deleteAccountRow"), fw::trNoop("Delete Account"), "trash"))
    , m_appleUnavailable(new QLabel)
    , m_logoutRow(
          row(QStringLiteral("logoutRow"), fw::trNoop("Log out"), "rectangle.portrait.and.arrow.forward"))
{
    setObjectName(QStringLiteral("AccountPageView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(0);

    // caption appends to the column at once, so the order of the calls in this body is the order
    // on screen.
    m_email = caption(QStringLiteral("accountEmail"), column);

    m_delete->setDestructive(true);
    auto* credentials = new Card(Card::Fill::secondary);
    credentials->setObjectName(QStringLiteral("credentialCard"));
    // The three rows share one card whatever the account; follow decides which of them show.
    credentials->addRow(m_changePassword);
    credentials->addRow(m_forgotPassword);
    credentials->addRow(m_bindEmail);
    column->addWidget(credentials);
    column->addSpacing(kCardBottomPadding);

    m_dangerZone = caption(QStringLiteral("dangerZone"), column);
    auto* danger = new Card(Card::Fill::secondary);
    danger->setObjectName(QStringLiteral("dangerCard"));
    danger->addRow(m_delete);
    m_appleUnavailable->setObjectName(QStringLiteral("appleDeletionUnavailable"));
    m_appleUnavailable->setWordWrap(true);
    m_appleUnavailable->setContentsMargins(CardRow::kHorizontalPadding, CardRow::kVerticalPadding,
                                           CardRow::kHorizontalPadding, CardRow::kVerticalPadding);
    // Shares the card with the delete row; follow shows exactly one of the two.
    danger->addRow(m_appleUnavailable);
    column->addWidget(danger);
    column->addSpacing(kCardBottomPadding);

    auto* logout = new Card(Card::Fill::secondary);
    logout->addRow(m_logoutRow);
    column->addWidget(logout);
    column->addStretch();

    // Each click makes a new sheet, so nothing typed into an earlier one carries over.
    connect(m_changePassword, &QAbstractButton::clicked, this,
            [this] { present(new ChangePasswordSheet(m_store, m_requests, this)); });
    connect(m_forgotPassword, &QAbstractButton::clicked, this,
            [this] { present(new ForgotPasswordSheet(m_requests, this)); });
    connect(m_bindEmail, &QAbstractButton::clicked, this,
            [this] { present(new BindMailSheet(m_store, m_requests, this)); });
    connect(m_delete, &QAbstractButton::clicked, this, &AccountPageView::deleteAccount);
    connect(m_logoutRow, &QAbstractButton::clicked, m_logout, &AccountLogout::submit);
    // The row mirrors the state of the logout object, so it turns busy and back by this signal
    // alone and not by the click itself.
    connect(m_logout, &AccountLogout::busyChanged, this, [this](bool busy) {
        m_logoutRow->setBusy(busy);
        m_logoutRow->setTitleKey(busy ? fw::trNoop("Logging out...") : fw::trNoop("Log out"));
    });
    // The kind of account can change while the page is open, and the rows have to change with it.
    connect(&store, &LumoStore::accountChanged, this, &AccountPageView::follow);
    // A sheet of the signed-in page has nothing left to do once this machine is signed out (a changed
    // password, a session that expired meanwhile).
    connect(&store, &LumoStore::isLoginChanged, this, [this] {
        // The pointer may be null, or point to a sheet that is already closed and merely waits to
        // be replaced; only a visible one is rejected.
        if (!m_store.isLogin() && m_sheet && m_sheet->isVisible())
            m_sheet->reject();
    });
    // The signals report later changes only, so the first state is filled in here, after all rows
    // and labels exist.
    follow();
    retranslate();
    applyDirection();
}

AccountPageView::~AccountPageView() = default;

void AccountPageView::applyDirection()
{
    // A label's margins and an address's own left-to-right text do not turn with the layout: the captions
    // are put at the leading side by hand.
    const bool rightToLeft = isRightToLeft();
    for (QLabel* label : {m_email, m_dangerZone}) {
        // AlignAbsolute keeps Qt from swapping left and right again in a right-to-left layout,
        // since the side is already chosen here. Left to right, the margins are 16 on the left and
        // 0 on the right; right to left they change places. The bottom margin is 8 both ways.
        label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                            (rightToLeft ? Qt::AlignRight : Qt::AlignLeft));
        label->setContentsMargins(rightToLeft ? 0 : kCaptionLeadingPadding, 0,
                                  rightToLeft ? kCaptionLeadingPadding : 0, kCaptionBottomPadding);
    }
}

// Null before the first sheet is presented and again once the tracked sheet has been destroyed.
AccountSheet* AccountPageView::sheet() const
{
    return m_sheet;
}

// Reads the account once and sets every row that depends on it, so it can run at any time and in
// any earlier state. An e-mail account shows the address and both password rows; an Apple account
// shows only the bind row in that card.
void AccountPageView::follow()
{
    const Account account = m_store.account();
    const bool apple = account.is_oauth;
    m_email->setVisible(!apple);
    m_email->setText(account.email);
    m_changePassword->setVisible(!apple);
    m_forgotPassword->setVisible(!apple);
    m_bindEmail->setVisible(apple);
    // An e-mail account can always be deleted here. An Apple account on a computer without Sign in
    // with Apple gives false, which hides the delete row and shows the explanation in its place.
    const bool deletable = !apple || m_appleDeletion->isAvailable();
    m_delete->setVisible(deletable);
    m_appleUnavailable->setVisible(!deletable);
}

void AccountPageView::deleteAccount()
{
    // Read at the click rather than remembered, so the road taken fits the account as it is now.
    const Account account = m_store.account();
    if (account.is_oauth)
        m_appleDeletion->start();
    else
        present(new DeleteAccountSheet(m_store, m_requests, account.is_oauth, this));
}

// Takes a sheet parented to the page and makes it the tracked one. open returns at once, so the
// caller is not held up while the dialog is showing.
void AccountPageView::present(AccountSheet* sheet)
{
    // The sheet before, closed by now, goes; a request it left running ends with it.
    if (m_sheet)
        m_sheet->deleteLater();
    m_sheet = sheet;
    sheet->open();
}

void AccountPageView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Language and direction arrive as separate events, so each one refreshes only what depends on
    // it.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::LayoutDirectionChange)
        applyDirection();
}

// Covers only the texts the page sets itself. The address is not translated, and the card rows
// were given their own title keys.
void AccountPageView::retranslate()
{
    m_dangerZone->setText(fw::tr("Danger Zone"));
    m_appleUnavailable->setText(
        fw::tr("This account was made with Sign in with Apple. Deleting it needs Sign in "
               "with Apple, which this computer does not offer."));
}

} // namespace fw
