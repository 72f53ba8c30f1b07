/*
 * Checks how a text field draws its edge and fill, by reading single pixels of grabbed images, and
 * that the line edits of the account screens and sheets are all of this type. The painting test
 * needs an exposed window and a second field that can take the focus away. The other test builds
 * each screen without showing it and searches its children.
 */
#include "views/style/TextField.h"

#include "backend/LumoStore.h"
#include "support/doubles/ScriptedAppleIdAuthorizer.h"
#include "views/account/BindMailSheet.h"
#include "views/account/ChangePasswordSheet.h"
#include "views/account/DeleteAccountSheet.h"
#include "views/account/ForgetPasswordView.h"
#include "views/account/ForgotPasswordSheet.h"
#include "views/account/SigninView.h"
#include "views/account/SignupView.h"
#include "views/style/Colors.h"
#include "views/style/Theme.h"

#include <gtest/gtest.h>
#include <memory>
#include <QTest>
#include <QVBoxLayout>

using namespace fw;

// An input's edge shows against the window before it has the focus, in either scheme (the contrast test
// measures the colours; this one sees that they are drawn).
TEST(TextField, DrawsItsEdgeInBothSchemesAndTheAccentWhileFocused)
{
    LumoStore store;
    Theme::shared().follow(store);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new TextField(false, &window);
    auto* other = new TextField(true, &window);
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        store.setColorScheme(scheme);
        // The round before left the focus on `field`, so it is moved away before the idle edge is
        // read.
        other->setFocus();
        QCoreApplication::processEvents();
        const QImage idle = field->grab().toImage();
        // Column 0 at half height is the left edge, well away from the corners.
        EXPECT_EQ(idle.pixelColor(0, field->height() / 2).rgb(), Colors::fieldEdge(scheme).rgb())
            << int(scheme);
        // The field is empty, so its middle shows the bare fill and no text.
        EXPECT_EQ(idle.pixelColor(field->width() / 2, field->height() / 2).rgb(),
                  Colors::fieldFill(scheme).rgb());
        field->setFocus();
        QCoreApplication::processEvents();
        const QImage focused = field->grab().toImage();
        EXPECT_EQ(focused.pixelColor(0, field->height() / 2).rgb(), Colors::accentBlue(scheme).rgb());
    }
}

TEST(TextField, EveryInputOfTheAccountScreensAndSheetsIsOne)
{
    LumoStore store;
    ScriptedAppleIdAuthorizer apple;
    const AccountRequests requests;
    // Declared after the store and the requests, so the screens are destroyed before what they
    // were built with.
    std::vector<std::unique_ptr<QWidget>> screens;
    screens.emplace_back(new SigninView(store, requests));
    screens.emplace_back(new SignupView(store, requests));
    screens.emplace_back(new ForgetPasswordView(store, requests));
    screens.emplace_back(new ChangePasswordSheet(store, requests));
    screens.emplace_back(new ForgotPasswordSheet(requests));
    screens.emplace_back(new BindMailSheet(store, requests));
    screens.emplace_back(new DeleteAccountSheet(store, requests, false));
    for (const auto& screen : screens) {
        // Searches at every depth and finds subclasses too, so a plain QLineEdit turns up here and
        // then fails the cast.
        const QList<QLineEdit*> inputs = screen->findChildren<QLineEdit*>();
        // Without this a screen with no inputs would pass, as the loop below would have nothing to
        // check.
        EXPECT_FALSE(inputs.isEmpty()) << screen->objectName().toStdString();
        for (QLineEdit* input : inputs)
            EXPECT_TRUE(qobject_cast<TextField*>(input))
                << screen->objectName().toStdString() << " " << input->objectName().toStdString();
    }
}
