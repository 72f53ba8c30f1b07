#pragma once

#include "backend/SessionResult.h"
#include "models/ServerItem.h"

#include <chrono>
#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace fw {

class LoadingView;
class LumoStore;

// The servers of the current group, one ServerView row per tag of the store's `outboundTags` that has a
// row in `servers`, in that order. Without servers it says why: an empty list for a VIP, no membership
// otherwise. Each showing refreshes the session when the last refresh (or the list's creation) lies
// more than 36 s back, under the "processing" overlay; an expired session (403) offers only "OK", which
// signs out. A click selects the server in the store and in the core and asks the presenter to dismiss
// the list. No window of the application shows it.
class SeverListView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeverListView)

public:
    static constexpr std::chrono::seconds kRefreshInterval{36};
    static constexpr int kSessionExpiredCode = 403;

    explicit SeverListView(LumoStore& store, QWidget* parent = nullptr);
    ~SeverListView() override;

    bool isProcessing() const { return m_processing > 0; }
    // Seconds since 1970 (Clock) of the last refresh, or of the list's creation.
    double lastUpdateTimestamp() const { return m_lastUpdateTimestamp; }
    // The rows in order.
    QList<ServerItem> rows() const;

Q_SIGNALS:
    // After a click: whoever shows the list closes it.
    void dismissRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static QCoro::Task<> refreshIfNeeded(QPointer<SeverListView> view);
    void rebuild();
    void retranslate();
    void setProcessing(bool processing);
    // Runs after the list asked to be dismissed, so it touches nothing of the list.
    static void selectServer(QPointer<LumoStore> store, const ServerItem& item);
    void presentExpiredAlert(const SessionResult& result);

    LumoStore& m_store;
    double m_lastUpdateTimestamp;
    int m_processing = 0;
    QScrollArea* m_scroll;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    QLabel* m_emptyMessage;
    LoadingView* m_loading;
};

} // namespace fw
