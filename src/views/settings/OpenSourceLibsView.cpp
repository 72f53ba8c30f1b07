/*
 * Fills the sheet's column in the constructor: a heart over a paragraph of thanks, then a card
 * with one row for each project name. The card and openSourceProjects() read the same constant
 * list, so what is shown and what is returned cannot differ. The names are set while building and
 * stay as they are in every language; the thanks are set by retranslate(), which the constructor
 * calls last.
 */
#include "views/settings/OpenSourceLibsView.h"

#include "views/style/Card.h"
#include "views/style/Colors.h"
#include "views/style/Icons.h"
#include "views/style/Sizes.h"
#include "views/style/TextStyle.h"
#include "views/style/Tr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr int kPadding = int(Sizes::defaultPadding);
constexpr int kThanksVerticalPadding = 20;
constexpr int kThanksSpacing = 12;
constexpr int kHeartSize = 40;
constexpr int kNameVerticalPadding = 8;
constexpr int kNameHorizontalPadding = 16;

// What the application and the libraries it links were built from: its direct dependencies (Qt's
// modules, QCoro, QtKeychain, libyaml, zlib, c-ares, OpenSSL, GLib) and the libraries Qt itself loads
// them with on Debian.
const QStringList kProjects{
    QStringLiteral("Brotli"),     QStringLiteral("c-ares"),
    QStringLiteral("D-Bus"),      QStringLiteral("double-conversion"),
    QStringLiteral("Fontconfig"), QStringLiteral("FreeType"),
    QStringLiteral("GLib"),       QStringLiteral("Graphite"),
    QStringLiteral("HarfBuzz"),   QStringLiteral("ICU"),
    QStringLiteral("libpng"),     QStringLiteral("libproxy"),
    QStringLiteral("libxcb"),     QStringLiteral("libxkbcommon"),
    QStringLiteral("libyaml"),    QStringLiteral("MD4C"),
    QStringLiteral("OpenSSL"),    QStringLiteral("PCRE2"),
    QStringLiteral("QCoro"),      QStringLiteral("Qt Concurrent"),
    QStringLiteral("Qt Core"),    QStringLiteral("Qt D-Bus"),
    QStringLiteral("Qt GUI"),     QStringLiteral("Qt Network"),
    QStringLiteral("Qt SVG"),     QStringLiteral("Qt WebSockets"),
    QStringLiteral("Qt Widgets"), QStringLiteral("QtKeychain"),
    QStringLiteral("zlib"),       QStringLiteral("Zstandard"),
};

} // namespace

OpenSourceLibsView::OpenSourceLibsView(QWidget* parent)
    : Sheet(trNoop("Open Source Credits"), Header::centredTitle, parent)
    , m_thanks(new QLabel(this))
{
    setObjectName(QStringLiteral("OpenSourceLibsView"));

    auto* heart = new QLabel(this);
    heart->setObjectName(QStringLiteral("heart"));
    // Rendered for the screen's pixel ratio to stay sharp: at a ratio of 2 the 40 by 40 heart is
    // drawn with 80 by 80 pixels.
    heart->setPixmap(Icons::icon(QStringLiteral("heart.fill"), Colors::error())
                         .pixmap(QSize(kHeartSize, kHeartSize), devicePixelRatioF()));
    m_thanks->setObjectName(QStringLiteral("thanks"));
    m_thanks->setTextFormat(Qt::PlainText);
    m_thanks->setWordWrap(true);
    TextStyle::apply(m_thanks, TextStyle::SecondaryLabel);

    auto* thanks = new QVBoxLayout;
    thanks->setContentsMargins(kPadding, kThanksVerticalPadding, kPadding, kThanksVerticalPadding);
    thanks->setSpacing(kThanksSpacing);
    thanks->addWidget(heart, 0, Qt::AlignHCenter);
    thanks->addWidget(m_thanks);

    auto* names = new Card(Card::Fill::raised, this);
    names->setObjectName(QStringLiteral("projects"));
    for (const QString& project : kProjects) {
        auto* name = new QLabel(project, names);
        name->setTextFormat(Qt::PlainText);
        name->setContentsMargins(kNameHorizontalPadding, kNameVerticalPadding, kNameHorizontalPadding,
                                 kNameVerticalPadding);
        names->addRow(name);
    }
    auto* namesBox = new QVBoxLayout;
    // No margin on top: the column has no spacing of its own, so the 20 pixels under the thanks
    // are the whole gap above the card.
    namesBox->setContentsMargins(kPadding, 0, kPadding, kPadding);
    namesBox->addWidget(names);

    QVBoxLayout* column = content();
    column->setSpacing(0);
    column->addLayout(thanks);
    column->addLayout(namesBox);
    // Takes up spare height, so that the thanks and the card stay together at the top of a tall
    // window.
    column->addStretch();
    // The label has no text until this call. Called from a constructor it runs this class's
    // version, which calls the base's itself.
    retranslate();
}

OpenSourceLibsView::~OpenSourceLibsView() = default;

QStringList OpenSourceLibsView::openSourceProjects()
{
    // The caller gets its own list value; changing it does not touch the constant one.
    return kProjects;
}

void OpenSourceLibsView::retranslate()
{
    Sheet::retranslate();
    // The namespace is spelled out because inside a Q_OBJECT class a bare tr() would find the
    // static member of that name first.
    m_thanks->setText(
        fw::tr("We owe a heartfelt thanks to all of these incredible open source projects. Without their "
               "dedication and generosity, building this app just wouldn’t be possible. Their innovation and "
               "commitment to open collaboration inspire us, and we’re proud to stand on the shoulders of "
               "these giants."));
}

} // namespace fw
