/*
 * Leads from an Apple authorisation through a confirmation to the deletion request and its
 * outcome. start() stores the credential's identifier and, once confirmed, calls deleteAccount(),
 * which reads it back from the store, so the store is the link between the two halves. A counter
 * ties the authorisation to the latest start(). The answer is handled with the store alone, so it
 * takes effect even after this object has gone.
 */
#include "views/account/AppleAccountDeletion.h"

#include "backend/BackendReply.h"
#include "backend/LocalSignOut.h"
#include "backend/LumoStore.h"
#include "base/AlertPresenter.h"
#include "platform/AppleIdAuthorizer.h"
#include "views/account/AccountDeletion.h"
#include "views/account/AccountMessage.h"
#include "views/style/Tr.h"

#include <QPointer>

namespace fw {

namespace {

void showError(const QString& message)
{
    AlertPresenter::show({fw::tr("Error"), message, {fw::tr("OK")}, AlertStyle::warning});
}

} // namespace

AppleAccountDeletion::AppleAccountDeletion(LumoStore& store, AccountRequests requests,
                                           AppleIdAuthorizer& authorizer, QObject* parent)
    : AccountAction(store, std::move(requests), parent)
    , m_authorizer(authorizer)
{}

AppleAccountDeletion::~AppleAccountDeletion() = default;

bool AppleAccountDeletion::isAvailable() const
{
    return m_authorizer.isAvailable();
}

void AppleAccountDeletion::start()
{
    if (!isAvailable())
        return;
    // Each start takes the next number. After two starts the first callback holds 1 while
    // m_generation is 2, so it returns without storing an identifier or asking anything.
    const quint64 generation = ++m_generation;
    m_authorizer.authorize({AppleIdScope::fullName, AppleIdScope::email},
                           [self = QPointer(this), generation](const AppleAuthorization& authorization) {
                               // The pointer is tested first because the comparison after it reads
                               // a member.
                               if (!self || generation != self->m_generation ||
                                   authorization.outcome != AppleAuthorization::Outcome::appleIdCredential)
                                   return;
                               self->store().setAppleId(authorization.credential.user);
                               AccountDeletion::confirmThen(self, [self] { self->deleteAccount(); });
                           });
}

void AppleAccountDeletion::deleteAccount()
{
    const std::optional<QString> appleId = store().appleId();
    if (!appleId)
        return;
    // The identifier is copied here, so a later change in the store does not alter the request.
    const auto send = [request = requests().deleteAppleAccount, id = *appleId](JsonResolver resolve) {
        request(std::move(resolve), id);
    };
    // The account page may be left while the answer travels: the deletion counts all the same.
    AccountAction::send(send, [store = &store()](const BackendReply& reply) {
        // Only a plain pointer to the store is captured, so the store has to outlive the request.
        switch (reply.outcome) {
        case BackendReply::Outcome::accepted:
            LocalSignOut::perform(*store);
            break;
        case BackendReply::Outcome::refused:
            showError(AccountMessage::either(reply.message, kServerError).text());
            break;
        case BackendReply::Outcome::failed:
            showError(fw::tr("Server Error"));
            break;
        // A newer request took the place of this one, so its end is neither an error nor a
        // deletion and no alert appears.
        case BackendReply::Outcome::replaced:
            break;
        }
    });
}

} // namespace fw
