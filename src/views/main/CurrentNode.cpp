/*
 * Shows the node's name by reading it from the store each time instead of keeping a copy. Both
 * store signals, setLoading and a language change lead to retranslate, which picks the text anew
 * from the loading flag and the store's current values. A node change during loading therefore
 * shows once the flag is cleared.
 */
#include "views/main/CurrentNode.h"

#include "backend/LumoStore.h"
#include "views/style/Tr.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace fw {

CurrentNode::CurrentNode(LumoStore& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("CurrentNode"));
    // Node names come from the session: shown as they are, never as markup.
    m_label->setTextFormat(Qt::PlainText);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_label);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);

    connect(&m_store, &LumoStore::currentServerTagChanged, this, &CurrentNode::retranslate);
    connect(&m_store, &LumoStore::nodeNameDictChanged, this, &CurrentNode::retranslate);
    // The signals report later changes only, so the first text is set here.
    retranslate();
}

CurrentNode::~CurrentNode() = default;

void CurrentNode::setLoading(bool loading)
{
    m_isLoading = loading;
    retranslate();
}

QString CurrentNode::text() const
{
    return m_label->text();
}

void CurrentNode::retranslate()
{
    const QString tag = m_store.currentServerTag();
    // Loading comes before a selected node. A tag the dictionary does not hold is shown itself, as
    // the fallback of value(tag, tag).
    if (m_isLoading)
        m_label->setText(fw::tr("Disconnection"));
    else if (!tag.isEmpty())
        m_label->setText(m_store.nodeNameDict().value(tag, tag));
    else
        m_label->setText(fw::tr("No Server"));
}

void CurrentNode::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace fw
