#pragma once

#include <QScrollArea>

namespace fw {

// The scroll area of a settings page: no frame, scrolling up and down only, the content as wide as the
// page and the page's own background showing through.
class PageScrollArea final : public QScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageScrollArea)

public:
    // Takes ownership of `content`.
    explicit PageScrollArea(QWidget* content, QWidget* parent = nullptr);
    ~PageScrollArea() override;
};

} // namespace fw
