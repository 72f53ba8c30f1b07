#pragma once

#include "models/ServerItem.h"

#include <functional>
#include <QAbstractButton>

namespace fw {

// One row of the server list: the server's display name over its protocol type, on the row colour of the
// scheme. A click hands the row's server to `onButtonTap`. The display name is the store's translation
// of the name, or the name itself; both are shown verbatim.
class ServerView final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServerView)

public:
    using TapHandler = std::function<void(const ServerItem& nodeInfo)>;

    static constexpr int kMinimumHeight = 28;
    static constexpr int kLeadingInset = 10;
    static constexpr int kLineSpacing = 2;

    ServerView(const ServerItem& nodeInfo, const QString& displayName, TapHandler onButtonTap,
               QWidget* parent = nullptr);
    ~ServerView() override;

    const ServerItem& nodeInfo() const { return m_nodeInfo; }
    QString displayName() const { return text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont typeFont() const;

    ServerItem m_nodeInfo;
    TapHandler m_onButtonTap;
};

} // namespace fw
