#pragma once

#include "views/style/Sheet.h"

class QLabel;

namespace fw {

// The about page's description of the product: "About Fernwick", a one-line promise and the seven
// features of the service.
class AppDescriptionView final : public Sheet
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppDescriptionView)

public:
    explicit AppDescriptionView(QWidget* parent = nullptr);
    ~AppDescriptionView() override;

protected:
    void retranslate() override;

private:
    QLabel* m_headline;
};

} // namespace fw
