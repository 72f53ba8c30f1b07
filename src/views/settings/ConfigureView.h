#pragma once

#include <QWidget>

class QLabel;

namespace fw {

// The content of the settings window. This form shows the application's name and version; the pages
// of the settings window take its place.
class ConfigureView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfigureView)

public:
    // Which columns of the split view show.
    enum class ColumnVisibility
    {
        all,
        doubleColumn,
        detailOnly,
    };

    explicit ConfigureView(QWidget* parent = nullptr);
    ~ConfigureView() override;

    ColumnVisibility columnVisibility() const { return m_columnVisibility; }
    void setColumnVisibility(ColumnVisibility visibility) { m_columnVisibility = visibility; }

private:
    ColumnVisibility m_columnVisibility = ColumnVisibility::all;
    QLabel* m_title;
    QLabel* m_version;
};

} // namespace fw
