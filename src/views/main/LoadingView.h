#pragma once

#include <QWidget>

class QLabel;

namespace fw {

class ProgressSpinner;

// Which message the loading view shows.
enum class LoadingType
{
    Loading, // "Loading..."
    Process, // "We’re diligently processing your request. Please wait…"
};

// A modal-looking overlay: it darkens everything behind it and shows, on a card in the middle, a spinner
// and a fixed message chosen by its type. Made with a parent, it covers the parent whole and follows
// its size, so a view lays it over its content with `new LoadingView(LoadingType::Process, content)`
// and removes it by deleting or hiding it. It takes the clicks meant for what it covers.
class LoadingView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoadingView)

public:
    explicit LoadingView(LoadingType loadingType, QWidget* parent = nullptr);
    ~LoadingView() override;

    LoadingType loadingType() const { return m_loadingType; }
    // The message as shown now.
    QString message() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void fitCard();

    LoadingType m_loadingType;
    QWidget* m_card;
    ProgressSpinner* m_spinner;
    QLabel* m_message;
};

} // namespace fw
