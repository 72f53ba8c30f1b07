#pragma once

#include <QWidget>

class QLabel;

namespace fw {

class LumoStore;

// A one-line label of the node the store holds as selected, at the trailing edge: its translated name
// (else its name), "No Server" when none is selected, and "Disconnection" while loading.
class CurrentNode final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CurrentNode)

public:
    explicit CurrentNode(LumoStore& store, QWidget* parent = nullptr);
    ~CurrentNode() override;

    bool isLoading() const { return m_isLoading; }
    void setLoading(bool loading);
    QString text() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    LumoStore& m_store;
    bool m_isLoading = false;
    QLabel* m_label;
};

} // namespace fw
