#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <vector>

namespace fw {

// Makes the texts of a parsed document's scalars. A configuration holds well over a hundred thousand
// short scalars, and a heap allocation for each of them costs more than the parse of the text itself.
// The pool therefore packs the UTF-16 texts of short scalars side by side into shared blocks: every
// QString keeps its block alive by the block's reference count and sees only its own characters (each
// followed by a terminating null, as QString expects). A QString written to detaches as usual, since
// the block is shared while the pool or any other text of the block still holds it; once a text is the
// last one of its block, the block is simply its buffer. Short texts that repeat (the keys of every
// proxy entry) share one QString through a small table.
//
// A text kept long after the document is gone keeps its whole block (kBlockUnits characters) alive.
// UTF-8 input is expected valid (libyaml checks it); a leading byte-order mark is kept as a character.
class YamlTextPool final
{
public:
    YamlTextPool();
    YamlTextPool(const YamlTextPool&) = delete;
    YamlTextPool& operator=(const YamlTextPool&) = delete;

    // `share`: the text is likely to come again (a mapping key) and is looked up among those made
    // before; other texts are packed without looking.
    QString text(QByteArrayView utf8, bool share);

    static constexpr qsizetype kBlockUnits = 8192;
    static constexpr qsizetype kLongestPacked = 512;
    static constexpr qsizetype kLongestShared = 24;

private:
    struct Slot
    {
        qsizetype length = kLongestShared + 1;
        char bytes[kLongestShared];
        QString text;
    };

    QString packed(QByteArrayView utf8);
    static size_t slotOf(QByteArrayView utf8);
    static qsizetype decode(QByteArrayView utf8, char16_t* out);

    QStringDecoder m_decoder;
    QString::DataPointer m_block;
    qsizetype m_used = 0;
    std::vector<Slot> m_shared;
};

} // namespace fw
