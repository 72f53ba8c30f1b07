#pragma once

#include <QWidget>

class QLabel;
class QVariantAnimation;

namespace fw {

enum class LoadingType
{
    Loading,
    Process,
};

// An overlay that darkens its parent and shows a spinner over a fixed message chosen by the type:
// "Loading..." or the request-in-progress message. It covers the whole parent and follows its size; the
// owner shows and hides it.
class LoadingView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoadingView)

public:
    static constexpr double kBackdropOpacity = 0.8;
    static constexpr int kSpacing = 16;
    static constexpr int kVerticalPadding = 24;
    static constexpr double kCornerRadius = 16;
    static constexpr int kSpinnerSize = 28;

    explicit LoadingView(LoadingType loadingType, QWidget* parent = nullptr);
    ~LoadingView() override;

    LoadingType loadingType() const { return m_loadingType; }
    QString message() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void retranslate();
    QRectF cardRect() const;

    LoadingType m_loadingType;
    QLabel* m_message;
    QVariantAnimation* m_spin;
    double m_angle = 0;
};

} // namespace fw
