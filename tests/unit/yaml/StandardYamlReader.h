#pragma once

#include "yaml/YamlNode.h"

#include <QString>
#include <QStringList>

namespace fw::test {

// A standard YAML 1.1 reader to check our writers against: Debian's PyYAML on libyaml (the package
// python3-yaml), run by Debian's own interpreter, so that a Python of another build on PATH without the
// module does not matter. One process reads a whole batch of documents.
//
// Each document comes back as its value in a typed picture, the same picture `picture` draws of a
// YamlNode: texts, integers, floats (by their bits), Booleans, nulls, sequences and mappings with typed
// keys in document order. Anything else a YAML 1.1 reader can make (a date, a set) is drawn with its
// Python type, and a document the reader refuses as the error it raised.
class StandardYamlReader final
{
public:
    enum class Notation
    {
        yaml,
        json
    };

    struct Document
    {
        Notation notation = Notation::yaml;
        QString text;
    };

    struct Batch
    {
        // `unavailable`: the interpreter or the module is missing, or libyaml is not behind it.
        enum class Status
        {
            read,
            unavailable,
            failed
        };
        Status status = Status::failed;
        // The picture of every document, in order.
        QStringList pictures;
        QString message;
    };

    static Batch read(const QList<Document>& documents);

    static QString picture(const YamlNode& node);
};

} // namespace fw::test
