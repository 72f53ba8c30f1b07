/*
 * Hands a batch of documents to one Python process as JSON on its standard input and gets back a
 * status line followed by one tagged JSON array per document. The same tagging is done here for a
 * YamlNode, and both sides pass through Qt's compact JSON writer, so equal values become equal
 * strings that a test can compare directly. The tags and their layout exist twice, in the Python
 * script and in the C++ function, and have to be changed together.
 */
#include "StandardYamlReader.h"

#include <bit>
#include <cmath>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace fw::test {

namespace {

const QString kInterpreter = QStringLiteral("/usr/bin/python3");
// Bounds a batch of a few thousand documents, which takes a few seconds.
constexpr int kBatchTimeoutMs = 60000;

// Reads a JSON list of [notation, text] pairs on its input; writes a status line, then one line of
// picture per document.
const char* const kScript = R"PY(
import json, math, struct, sys
try:
    import yaml
except ImportError:
    print("the yaml module is missing (Debian package python3-yaml)")
    sys.exit(0)
if not getattr(yaml, "__with_libyaml__", False) or not hasattr(yaml, "CSafeLoader"):
    print("the yaml module is not built on libyaml")
    sys.exit(0)

def picture(value):
    if value is None:
        return ["n"]
    if isinstance(value, bool):
        return ["b", value]
    if isinstance(value, int):
        return ["i", str(value)]
    if isinstance(value, float):
        return ["f", "nan" if math.isnan(value) else str(struct.unpack("<q", struct.pack("<d", value))[0])]
    if isinstance(value, str):
        return ["s", value]
    if isinstance(value, list):
        return ["l", [picture(item) for item in value]]
    if isinstance(value, dict):
        return ["m", [[picture(key), picture(item)] for key, item in value.items()]]
    return ["?", type(value).__name__, repr(value)]

lines = []
for notation, text in json.loads(sys.stdin.buffer.read().decode("utf-8")):
    try:
        value = yaml.load(text, Loader=yaml.CSafeLoader) if notation == "yaml" else json.loads(text)
        lines.append(json.dumps(picture(value), ensure_ascii=True, separators=(",", ":")))
    except Exception as error:
        lines.append(json.dumps(["error", type(error).__name__ + ": " + str(error)], ensure_ascii=True))
print("ok")
for line in lines:
    print(line)
)PY";

// Scalars are tried first, and what is neither scalar nor sequence is drawn as a mapping. Integers
// go out as decimal strings, because a JSON reader that stores numbers as doubles would round
// those beyond 2^53.
QJsonArray tagged(const YamlNode& node)
{
    if (node.isNull())
        return {QStringLiteral("n")};
    if (auto flag = node.toBool())
        return {QStringLiteral("b"), *flag};
    if (auto integer = node.toInteger())
        return {QStringLiteral("i"), QString::number(*integer)};
    // The bits are written as a signed 64-bit number, as the script does with its "<q" format: 1.0
    // becomes 4607182418800017408. This keeps 0.0 and -0.0 apart. NaN has many bit patterns and so
    // gets one name.
    if (auto real = node.toDouble()) {
        return {QStringLiteral("f"),
                std::isnan(*real) ? QStringLiteral("nan") : QString::number(std::bit_cast<qint64>(*real))};
    }
    if (auto text = node.toText())
        return {QStringLiteral("s"), *text};
    if (node.isSequence()) {
        QJsonArray items;
        for (const auto& item : node.items())
            items.append(tagged(item));
        return {QStringLiteral("l"), items};
    }
    // Pairs in an array keep the document order and the type of the key, which a JSON object would
    // lose.
    QJsonArray entries;
    for (const auto& [key, value] : node.entries())
        entries.append(QJsonArray{tagged(YamlNode::text(key)), tagged(value)});
    return {QStringLiteral("m"), entries};
}

QString compact(const QJsonArray& array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

StandardYamlReader::Batch StandardYamlReader::read(const QList<Document>& documents)
{
    // Checked before starting, so that a missing interpreter is reported as unavailable and not as
    // a failed run.
    if (!QFileInfo(kInterpreter).isExecutable())
        return {Batch::Status::unavailable, {}, kInterpreter + QStringLiteral(" is missing")};
    QJsonArray batch;
    for (const auto& document : documents)
        batch.append(
            QJsonArray{document.notation == Notation::yaml ? QStringLiteral("yaml") : QStringLiteral("json"),
                       document.text});
    QProcess python;
    // Isolated: no PYTHON* variables and no user site folder change what the interpreter loads.
    python.start(kInterpreter, {QStringLiteral("-I"), QStringLiteral("-c"), QString::fromUtf8(kScript)});
    python.write(QJsonDocument(batch).toJson(QJsonDocument::Compact));
    // The script reads its input to the end before it answers; without this close it would wait
    // until the timeout.
    python.closeWriteChannel();
    if (!python.waitForFinished(kBatchTimeoutMs) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        // Matters after a timeout, when the process is still running.
        python.kill();
        return {Batch::Status::failed, {}, QString::fromUtf8(python.readAllStandardError())};
    }
    // JSON escapes line breaks inside texts, so splitting at them yields one line per document
    // after the status.
    QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return {Batch::Status::failed, {}, kInterpreter + QStringLiteral(" gave no answer")};
    const QString status = lines.takeFirst();
    // The script exits with code 0 when its module is unsuitable, so that case arrives here, with
    // the reason as the status line.
    if (status != QLatin1String("ok"))
        return {Batch::Status::unavailable, {}, status};
    // Drawn again by Qt, so that both pictures escape their texts the same way.
    for (auto& line : lines)
        line = compact(QJsonDocument::fromJson(line.toUtf8()).array());
    return {Batch::Status::read, lines, {}};
}

QString StandardYamlReader::picture(const YamlNode& node)
{
    return compact(tagged(node));
}

} // namespace fw::test
