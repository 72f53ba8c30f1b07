#pragma once

#include "views/style/Sheet.h"

#include <QStringList>

class QLabel;

namespace fw {

// The about page's open-source credits: a heart, a word of thanks, and the name of every open-source
// component this build of the application runs on, in alphabetical order.
class OpenSourceLibsView final : public Sheet
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OpenSourceLibsView)

public:
    explicit OpenSourceLibsView(QWidget* parent = nullptr);
    ~OpenSourceLibsView() override;

    // The components' names, alphabetical without regard to case.
    static QStringList openSourceProjects();

protected:
    void retranslate() override;

private:
    QLabel* m_thanks;
};

} // namespace fw
