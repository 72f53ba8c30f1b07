#pragma once

#include <chrono>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace fw {

class AnimatedSVGView;
class AppDescriptionView;
class OpenSourceLibsView;

// The settings window's "About Fernwick" page (PageType::about): the mascot logo, the product's name and
// how it is spoken, the version of this build, the open-source credits, the terms and the privacy policy
// of the documentation site, and the ownership line.
//
// A click on the logo opens the product description and makes the cat jump again; the credits row
// opens the credits. Both are sheets over the window. The links open in the user's browser.
class AboutView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutView)

public:
    static constexpr int kMinimumWidth = 400;
    static constexpr int kMinimumHeight = 500;
    // Between stopping the jump and asking for it again.
    static constexpr std::chrono::milliseconds kRestartDelay{100};

    explicit AboutView(QWidget* parent = nullptr);
    ~AboutView() override;

    AnimatedSVGView* logo() const { return m_logo; }
    // The sheets while they are shown.
    AppDescriptionView* appDescription() const;
    OpenSourceLibsView* openSourceCredits() const;

    void toggleAppDescription();
    void toggleOpenSourceCredits();
    void restartLogoAnimation();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    AnimatedSVGView* m_logo;
    QAbstractButton* m_logoButton;
    QLabel* m_name;
    QLabel* m_pronunciation;
    QLabel* m_versionTitle;
    QLabel* m_version;
    QLabel* m_creditsTitle;
    QLabel* m_ownership;
    QPointer<AppDescriptionView> m_appDescription;
    QPointer<OpenSourceLibsView> m_openSourceCredits;
};

} // namespace fw
