#include "yaml/LibYaml.h"

#include "yaml/YamlScalarSchema.h"
#include "yaml/YamlTextPool.h"

#include <algorithm>
#include <array>
#include <QHash>
#include <QSet>
#include <yaml.h>

namespace fw {

namespace {

qsizetype countNodes(const YamlNode& root)
{
    qsizetype count = 0;
    std::vector<const YamlNode*> stack{&root};
    while (!stack.empty()) {
        const YamlNode* node = stack.back();
        stack.pop_back();
        ++count;
        for (const auto& item : node->items())
            stack.push_back(&item);
        for (const auto& entry : node->entries())
            stack.push_back(&entry.second);
    }
    return count;
}

QString tooDeep()
{
    return QStringLiteral("nesting deeper than %1 levels").arg(LibYaml::kMaximumDepth);
}

bool isMergeKey(const decltype(yaml_event_t::data.scalar)& s)
{
    return s.style == YAML_PLAIN_SCALAR_STYLE && !s.tag && s.length == 2 && s.value[0] == '<' &&
           s.value[1] == '<';
}

// ---- tree building from events ----

struct Frame
{
    YamlNode node;
    QString anchor;
    // For mappings: the key read last, waiting for its value.
    std::optional<QString> pendingKey;
    bool pendingKeyIsMerge = false;
    std::vector<YamlNode> merges;
    // The mapping's keys, kept once the mapping grows past a handful of entries, so that checking for
    // a repeated key stays cheap in mappings of thousands of keys.
    QSet<QString> keyIndex;

    static constexpr size_t kIndexedEntries = 16;

    bool hasKey(const QString& key)
    {
        const auto& entries = node.entries();
        if (entries.size() < kIndexedEntries)
            return node.find(key) != nullptr;
        if (keyIndex.isEmpty()) {
            for (const auto& entry : entries)
                keyIndex.insert(entry.first);
        }
        return keyIndex.contains(key);
    }

    void addEntry(QString&& key, YamlNode&& value)
    {
        if (!keyIndex.isEmpty())
            keyIndex.insert(key);
        node.entries().emplace_back(std::move(key), std::move(value));
    }
};

class TreeBuilder
{
public:
    static constexpr size_t kQuickGrowthItems = 1024;
    static constexpr size_t kReservedEntries = 4;

    // Returns an error text, or nothing when the event was taken.
    std::optional<QString> add(const yaml_event_t& event)
    {
        switch (event.type) {
        case YAML_SCALAR_EVENT: {
            const auto& s = event.data.scalar;
            const bool key = awaitingKey();
            // Keys repeat (every proxy entry has the same few), so their texts are worth sharing.
            QString text = m_texts.text(bytesOf(s.value, s.length), key);
            // A plain "<<" key is YAML's merge key.
            const bool merge = isMergeKey(s);
            // Keys are kept by their text, so most of a configuration's scalars need no typing at all.
            if (!s.anchor && key) {
                Frame& parent = m_stack.back();
                parent.pendingKey = std::move(text);
                parent.pendingKeyIsMerge = merge;
                return std::nullopt;
            }
            // Only an anchored scalar needs its text again (an alias to it may serve as a key).
            if (!s.anchor)
                return place(typedScalar(s, std::move(text)), QString(), merge);
            YamlNode node = typedScalar(s, text);
            const QString anchor = nameOf(s.anchor);
            m_anchors.insert(anchor, node);
            m_anchorTexts.insert(anchor, text);
            return place(std::move(node), text, merge);
        }
        case YAML_SEQUENCE_START_EVENT:
        case YAML_MAPPING_START_EVENT: {
            if (int(m_stack.size()) >= LibYaml::kMaximumDepth)
                return tooDeep();
            Frame frame;
            const yaml_char_t* anchor = nullptr;
            if (event.type == YAML_SEQUENCE_START_EVENT) {
                frame.node = YamlNode::sequence();
                anchor = event.data.sequence_start.anchor;
            } else {
                // A few entries' room up front skips the first rounds of regrowing.
                frame.node = YamlNode::mapping();
                frame.node.entries().reserve(kReservedEntries);
                anchor = event.data.mapping_start.anchor;
            }
            if (anchor)
                frame.anchor = nameOf(anchor);
            m_stack.push_back(std::move(frame));
            return std::nullopt;
        }
        case YAML_SEQUENCE_END_EVENT:
        case YAML_MAPPING_END_EVENT: {
            Frame frame = std::move(m_stack.back());
            m_stack.pop_back();
            if (frame.node.isMapping())
                applyMerges(frame);
            if (!frame.anchor.isEmpty()) {
                m_anchors.insert(frame.anchor, frame.node);
                m_anchorTexts.remove(frame.anchor);
            }
            return place(std::move(frame.node), QString(), false);
        }
        case YAML_ALIAS_EVENT: {
            const QString anchor = nameOf(event.data.alias.anchor);
            auto it = m_anchors.constFind(anchor);
            if (it == m_anchors.cend())
                return QStringLiteral("unknown anchor '%1' referenced").arg(anchor);
            m_expanded += countNodes(*it);
            if (m_expanded > LibYaml::kMaximumNodes)
                return QStringLiteral("document too large after alias expansion");
            return place(YamlNode(*it), m_anchorTexts.value(anchor), false);
        }
        default:
            return std::nullopt;
        }
    }

    bool awaitingKey() const
    {
        return !m_stack.empty() && m_stack.back().node.isMapping() && !m_stack.back().pendingKey;
    }
    YamlNode takeRoot() { return m_root ? std::move(*m_root) : YamlNode::null(); }

private:
    // Quoted scalars and those tagged as texts ("!!str" or the bare "!") stay texts; plain ones, and
    // scalars with any other tag, are typed by the core schema.
    static YamlNode typedScalar(const decltype(yaml_event_t::data.scalar)& s, QString text)
    {
        if (!s.tag)
            return s.style == YAML_PLAIN_SCALAR_STYLE ? YamlScalarSchema::resolve(std::move(text))
                                                      : YamlNode::text(std::move(text));
        const QByteArrayView tag(reinterpret_cast<const char*>(s.tag));
        if (tag == YAML_STR_TAG || tag == "!")
            return YamlNode::text(std::move(text));
        return YamlScalarSchema::resolve(std::move(text));
    }

    static QByteArrayView bytesOf(const yaml_char_t* value, size_t length)
    {
        return QByteArrayView(reinterpret_cast<const char*>(value), qsizetype(length));
    }

    // Anchor names are plain ASCII words.
    static QString nameOf(const yaml_char_t* name)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(name));
    }

    // Nodes are handed on by reference until they land in their parent: a node is moved once.
    std::optional<QString> place(YamlNode&& node, const QString& scalarText, bool isMergeKey)
    {
        if (m_stack.empty()) {
            m_root = std::move(node);
            return std::nullopt;
        }
        Frame& parent = m_stack.back();
        if (parent.node.isSequence()) {
            auto& items = parent.node.items();
            // Long sequences (rule lists run to tens of thousands) grow by four: fewer moves of
            // everything already read, and the room not yet used is never touched.
            if (items.size() == items.capacity() && items.size() >= kQuickGrowthItems)
                items.reserve(items.size() * 4);
            items.push_back(std::move(node));
            return std::nullopt;
        }
        if (!parent.pendingKey) {
            // A key. Non-text keys are kept by their source text; collections cannot be keys here.
            if (node.isSequence() || node.isMapping())
                return QStringLiteral("a mapping key must be a scalar");
            parent.pendingKey = scalarText;
            parent.pendingKeyIsMerge = isMergeKey;
            return std::nullopt;
        }
        QString key = std::move(*parent.pendingKey);
        parent.pendingKey.reset();
        if (std::exchange(parent.pendingKeyIsMerge, false)) {
            if (node.isMapping()) {
                parent.merges.push_back(std::move(node));
            } else if (node.isSequence()) {
                for (auto& item : node.items()) {
                    if (!item.isMapping())
                        return QStringLiteral("map merge requires map or sequence of maps as the value");
                    parent.merges.push_back(std::move(item));
                }
            } else {
                return QStringLiteral("map merge requires map or sequence of maps as the value");
            }
            return std::nullopt;
        }
        if (parent.hasKey(key))
            return QStringLiteral("mapping key \"%1\" already defined").arg(key);
        parent.addEntry(std::move(key), std::move(node));
        return std::nullopt;
    }

    static void applyMerges(Frame& frame)
    {
        // Keys of the mapping itself win over merged ones; earlier merges win over later ones.
        for (auto& merged : frame.merges) {
            for (auto& [key, value] : merged.entries()) {
                if (!frame.hasKey(key))
                    frame.addEntry(QString(key), std::move(value));
            }
        }
        frame.merges.clear();
    }

    std::vector<Frame> m_stack;
    std::optional<YamlNode> m_root;
    YamlTextPool m_texts;
    QHash<QString, YamlNode> m_anchors;
    // Source texts of anchored scalars, for aliases used as mapping keys.
    QHash<QString, QString> m_anchorTexts;
    qsizetype m_expanded = 0;
};

// ---- emitting ----

class Emitter
{
public:
    Emitter()
    {
        yaml_emitter_initialize(&m_emitter);
        yaml_emitter_set_unicode(&m_emitter, 1);
        yaml_emitter_set_width(&m_emitter, -1);
        yaml_emitter_set_indent(&m_emitter, 2);
        yaml_emitter_set_output(&m_emitter, &Emitter::write, this);
    }
    ~Emitter() { yaml_emitter_delete(&m_emitter); }

    bool run(const YamlNode& root)
    {
        yaml_event_t event;
        yaml_stream_start_event_initialize(&event, YAML_UTF8_ENCODING);
        if (!send(event))
            return false;
        yaml_document_start_event_initialize(&event, nullptr, nullptr, nullptr, 1);
        if (!send(event) || !node(root))
            return false;
        yaml_document_end_event_initialize(&event, 1);
        if (!send(event))
            return false;
        yaml_stream_end_event_initialize(&event);
        return send(event) && yaml_emitter_flush(&m_emitter);
    }

    QByteArray output;

private:
    static int write(void* data, unsigned char* buffer, size_t size)
    {
        static_cast<Emitter*>(data)->output.append(reinterpret_cast<const char*>(buffer), qsizetype(size));
        return 1;
    }

    bool send(yaml_event_t& event) { return yaml_emitter_emit(&m_emitter, &event) != 0; }

    bool scalar(const QByteArray& text, bool mustQuote)
    {
        yaml_event_t event;
        yaml_scalar_event_initialize(&event, nullptr, nullptr,
                                     reinterpret_cast<yaml_char_t*>(const_cast<char*>(text.constData())),
                                     int(text.size()), mustQuote ? 0 : 1, 1,
                                     mustQuote ? YAML_DOUBLE_QUOTED_SCALAR_STYLE : YAML_ANY_SCALAR_STYLE);
        return send(event);
    }

    // Quoted whenever some reader could take the plain form for anything but this text; "<<" would turn
    // into a merge key.
    bool text(const QString& value)
    {
        const bool mustQuote = YamlScalarSchema::mayReadAsNonText(value) || value == QLatin1String("<<");
        return scalar(value.toUtf8(), mustQuote);
    }

    bool node(const YamlNode& n)
    {
        if (n.isNull())
            return scalar("null", false);
        if (auto b = n.toBool())
            return scalar(*b ? "true" : "false", false);
        if (auto i = n.toInteger())
            return scalar(QByteArray::number(*i), false);
        if (auto d = n.toDouble())
            return scalar(YamlScalarSchema::realText(*d).toLatin1(), false);
        if (auto t = n.toText())
            return text(*t);
        yaml_event_t event;
        if (n.isSequence()) {
            yaml_sequence_start_event_initialize(&event, nullptr, nullptr, 1, YAML_BLOCK_SEQUENCE_STYLE);
            if (!send(event))
                return false;
            for (const auto& item : n.items()) {
                if (!node(item))
                    return false;
            }
            yaml_sequence_end_event_initialize(&event);
            return send(event);
        }
        yaml_mapping_start_event_initialize(&event, nullptr, nullptr, 1, YAML_BLOCK_MAPPING_STYLE);
        if (!send(event))
            return false;
        for (const auto& [key, value] : n.entries()) {
            if (!text(key) || !node(value))
                return false;
        }
        yaml_mapping_end_event_initialize(&event);
        return send(event);
    }

    yaml_emitter_t m_emitter;
};

// ---- reading a document ----

// Runs libyaml over the first document of `text` and hands every event to `take`, which returns an
// error text to stop with. The first failure, none when the document was read to its end.
template<typename Take> std::optional<LibYaml::Error> readDocument(QByteArrayView text, Take&& take)
{
    // libyaml asserts on a null input pointer; a view of a null array is an empty text.
    static const char kEmpty[] = "";
    const char* data = text.data() ? text.data() : kEmpty;
    yaml_parser_t parser;
    yaml_parser_initialize(&parser);
    yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(data), size_t(text.size()));
    std::optional<LibYaml::Error> failure;
    for (bool finished = false; !finished;) {
        yaml_event_t event;
        if (!yaml_parser_parse(&parser, &event)) {
            QString message = QString::fromUtf8(parser.problem ? parser.problem : "malformed YAML");
            if (parser.context)
                message += QStringLiteral(" (%1)").arg(QString::fromUtf8(parser.context));
            failure = LibYaml::Error{message, int(parser.problem_mark.line) + 1,
                                     int(parser.problem_mark.column) + 1};
            break;
        }
        if (auto error = take(event)) {
            failure =
                LibYaml::Error{*error, int(event.start_mark.line) + 1, int(event.start_mark.column) + 1};
            yaml_event_delete(&event);
            break;
        }
        // The first document is the configuration; whatever follows it is not read.
        finished = event.type == YAML_STREAM_END_EVENT || event.type == YAML_DOCUMENT_END_EVENT;
        yaml_event_delete(&event);
    }
    yaml_parser_delete(&parser);
    return failure;
}

// ---- skimming for top-level entries ----

// Follows a whole document event by event and builds only the values of the wanted top-level keys,
// each with a tree builder of its own. Everywhere else it keeps only what the tree builder checks on
// the way: the nesting depth, and the keys of every mapping, which must not repeat (kept as hashes of
// their texts). What it does not follow - aliases, merge keys outside the values it builds, keys that
// are collections, a root that is not a mapping, two keys of one mapping with the same hash - it leaves
// to the tree builder: it stops, and the document is parsed whole.
class TopLevelSkimmer
{
public:
    explicit TopLevelSkimmer(const QList<QByteArray>& keys)
        : m_wanted(keys)
    {}

    // An error text to stop with: a failure of the document, or (needsTree()) a hand-over.
    std::optional<QString> add(const yaml_event_t& event)
    {
        if (m_capture)
            return capture(event);
        switch (event.type) {
        case YAML_SCALAR_EVENT: {
            const auto& s = event.data.scalar;
            if (m_frames.empty())
                return handOver();
            Frame& parent = m_frames.back();
            if (parent.mapping && parent.awaitingKey) {
                if (isMergeKey(s))
                    return handOver();
                const QByteArrayView key(reinterpret_cast<const char*>(s.value), qsizetype(s.length));
                if (!parent.addKey(qHash(key, kKeySeed)))
                    return handOver();
                parent.awaitingKey = false;
                if (m_frames.size() == 1 && isWanted(key)) {
                    m_capture.emplace();
                    m_captureKey = QString::fromUtf8(key);
                }
                return std::nullopt;
            }
            valueDone();
            return std::nullopt;
        }
        case YAML_SEQUENCE_START_EVENT:
        case YAML_MAPPING_START_EVENT: {
            const bool mapping = event.type == YAML_MAPPING_START_EVENT;
            if ((m_frames.empty() && !mapping) ||
                (!m_frames.empty() && m_frames.back().mapping && m_frames.back().awaitingKey))
                return handOver();
            if (int(m_frames.size()) >= LibYaml::kMaximumDepth)
                return tooDeep();
            m_frames.push_back(Frame{mapping});
            return std::nullopt;
        }
        case YAML_SEQUENCE_END_EVENT:
        case YAML_MAPPING_END_EVENT:
            m_frames.pop_back();
            valueDone();
            return std::nullopt;
        case YAML_ALIAS_EVENT:
            return handOver();
        case YAML_DOCUMENT_END_EVENT:
        case YAML_STREAM_END_EVENT:
            // A stream without a root node reads as null, which only the tree builder makes.
            if (!m_sawRoot)
                return handOver();
            return std::nullopt;
        default:
            return std::nullopt;
        }
    }

    bool needsTree() const { return m_needsTree; }
    YamlNode takeResult() { return std::move(m_result); }

private:
    bool isWanted(QByteArrayView key) const
    {
        return std::any_of(m_wanted.begin(), m_wanted.end(),
                           [key](const QByteArray& wanted) { return wanted == key; });
    }

    // Collections that are values of a mapping make it wait for its next key once they end.
    struct Frame
    {
        static constexpr size_t kListedKeys = 16;

        bool mapping = false;
        bool awaitingKey = true;
        // The hashes of the mapping's keys: listed while there are few (most mappings hold a handful
        // of keys and need no allocation), indexed once there are more.
        std::array<size_t, kListedKeys> listed{};
        size_t listedCount = 0;
        QSet<size_t> indexed;

        // False when the hash is there already.
        bool addKey(size_t hash)
        {
            const auto end = listed.begin() + qsizetype(listedCount);
            if (std::find(listed.begin(), end, hash) != end || indexed.contains(hash))
                return false;
            if (listedCount < kListedKeys)
                listed[listedCount++] = hash;
            else
                indexed.insert(hash);
            return true;
        }
    };

    static constexpr size_t kKeySeed = 0x9e3779b9;

    std::optional<QString> handOver()
    {
        m_needsTree = true;
        return QStringLiteral("read as a tree");
    }

    void valueDone()
    {
        m_sawRoot = true;
        if (!m_frames.empty() && m_frames.back().mapping)
            m_frames.back().awaitingKey = true;
    }

    // The events of a wanted value go to its own builder, the depth still counted here.
    std::optional<QString> capture(const yaml_event_t& event)
    {
        const bool opens = event.type == YAML_SEQUENCE_START_EVENT || event.type == YAML_MAPPING_START_EVENT;
        const bool closes = event.type == YAML_SEQUENCE_END_EVENT || event.type == YAML_MAPPING_END_EVENT;
        if (event.type == YAML_ALIAS_EVENT)
            return handOver();
        if (opens && int(m_frames.size()) + m_captureDepth >= LibYaml::kMaximumDepth)
            return tooDeep();
        if (auto error = m_capture->add(event))
            return error;
        m_captureDepth += opens ? 1 : closes ? -1 : 0;
        if (m_captureDepth == 0) {
            m_result.entries().emplace_back(std::move(m_captureKey), m_capture->takeRoot());
            m_capture.reset();
            valueDone();
        }
        return std::nullopt;
    }

    const QList<QByteArray>& m_wanted;
    std::vector<Frame> m_frames;
    YamlNode m_result = YamlNode::mapping();
    std::optional<TreeBuilder> m_capture;
    QString m_captureKey;
    int m_captureDepth = 0;
    bool m_sawRoot = false;
    bool m_needsTree = false;
};

} // namespace

QString LibYaml::Error::describe() const
{
    if (line <= 0)
        return message;
    return QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message);
}

LibYaml::ParseResult LibYaml::parse(QByteArrayView text)
{
    TreeBuilder builder;
    ParseResult result;
    if (auto failure =
            readDocument(text, [&builder](const yaml_event_t& event) { return builder.add(event); })) {
        result.error = *failure;
        return result;
    }
    result.node = builder.takeRoot();
    return result;
}

LibYaml::ParseResult LibYaml::parseTopLevelEntries(QByteArrayView text, const QList<QByteArray>& keys)
{
    TopLevelSkimmer skimmer(keys);
    ParseResult result;
    const auto failure =
        readDocument(text, [&skimmer](const yaml_event_t& event) { return skimmer.add(event); });
    if (!skimmer.needsTree()) {
        if (failure)
            result.error = *failure;
        else
            result.node = skimmer.takeResult();
        return result;
    }
    result = parse(text);
    if (result.node && result.node->isMapping()) {
        YamlNode::Mapping wanted;
        for (auto& [key, value] : result.node->entries()) {
            if (keys.contains(key.toUtf8()))
                wanted.emplace_back(std::move(key), std::move(value));
        }
        result.node = YamlNode::mapping(std::move(wanted));
    }
    return result;
}

std::optional<QByteArray> LibYaml::emit(const YamlNode& node)
{
    Emitter emitter;
    if (!emitter.run(node))
        return std::nullopt;
    return emitter.output;
}

bool LibYaml::plainScalarIsNotText(const QString& text)
{
    return YamlScalarSchema::readsAsNonText(text);
}

} // namespace fw
