#pragma once

#include "views/account/AccountRequests.h"

#include <QWidget>

class QStackedLayout;

namespace fw {

class AppleIdAuthorizer;
class LandingView;
class LumoStore;

// The settings window's account page (PageType::account): two faces that follow the store's `isLogin`
// at once, with no step of their own in between.
//
// - Signed out: LandingView with its own navigation stack (landing, sign-in, sign-up, password reset).
// - Signed in: AccountPageView, or the face set with setSignedInFace(). Signing in empties the landing
//   screen's stack, so signing out later shows the landing screen itself.
class AccountView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountView)

public:
    // The application's page: requests through ApiService::shared(), Apple through the shared authorizer.
    explicit AccountView(LumoStore& store, QWidget* parent = nullptr);
    AccountView(LumoStore& store, AccountRequests requests, AppleIdAuthorizer& authorizer,
                QWidget* parent = nullptr);
    ~AccountView() override;

    LandingView& landing() const { return *m_landing; }
    QWidget* signedInFace() const { return m_signedIn; }
    // Puts `face` in place of the signed-in face; takes ownership and deletes the one before.
    void setSignedInFace(QWidget* face);
    // The face the store's state asks for now.
    QWidget* currentFace() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void follow();
    void retranslate();

    LumoStore& m_store;
    LandingView* m_landing;
    QWidget* m_signedIn;
    QStackedLayout* m_faces;
};

} // namespace fw
