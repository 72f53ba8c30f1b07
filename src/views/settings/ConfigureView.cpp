#include "views/settings/ConfigureView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace fw {

ConfigureView::ConfigureView(QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(QStringLiteral("Fernwick"), this))
    , m_version(new QLabel(QCoreApplication::applicationVersion(), this))
{
    setObjectName(QStringLiteral("ConfigureView"));
    m_title->setObjectName(QStringLiteral("title"));
    m_version->setObjectName(QStringLiteral("version"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    layout->addWidget(m_version, 0, Qt::AlignHCenter);
    layout->addStretch();
}

ConfigureView::~ConfigureView() = default;

} // namespace fw
