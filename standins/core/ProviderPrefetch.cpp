/*
 * Starts reading provider files on threads of their own before the configuration is properly
 * parsed. The constructor scans the YAML text for likely paths and starts one read per file;
 * take() later hands over a finished list, waiting if need be. The scan is only a guess: a missed
 * path yields nothing from take(), and a needless one costs a read.
 */
#include "ProviderPrefetch.h"

#include <system_error>

namespace fw::standin {

namespace {

// The value of a `key: value` line, without a trailing comment and without quotes; none when it is
// written in a form this look does not follow (escapes, flow collections, anchors, tags, block texts).
std::optional<QByteArray> plainValue(QByteArray value)
{
    value = value.trimmed();
    if (value.isEmpty())
        return std::nullopt;
    const char first = value.front();
    // A '#' inside quotes belongs to the value: "a#b.yaml" comes out whole. A quote that does not
    // close on this line, or anything but a comment after it, gives none.
    if (first == '"' || first == '\'') {
        const qsizetype close = value.indexOf(first, 1);
        if (close < 0 || value.contains('\\'))
            return std::nullopt;
        const QByteArray rest = value.mid(close + 1).trimmed();
        if (!rest.isEmpty() && !rest.startsWith('#'))
            return std::nullopt;
        return value.mid(1, close - 1);
    }
    if (QByteArrayView("{[&*!|>%@`").contains(first))
        return std::nullopt;
    // Only a '#' after a space starts a comment, so `./a.yaml # x` becomes `./a.yaml` while
    // `a#b.yaml` stays as it is.
    if (const qsizetype comment = value.indexOf(" #"); comment >= 0)
        value.truncate(comment);
    value = value.trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

} // namespace

// Works line by line without a YAML parser and takes any indented line that starts with "path:"
// within the block, at whatever depth. Paths are returned as written, in order and without
// repeats.
QList<QString> ProviderPrefetch::guessPaths(QByteArrayView yaml)
{
    QList<QString> paths;
    bool inProviders = false;
    for (qsizetype start = 0; start < yaml.size();) {
        qsizetype end = yaml.indexOf('\n', start);
        if (end < 0)
            end = yaml.size();
        const QByteArrayView line = yaml.sliced(start, end - start);
        start = end + 1;
        if (line.isEmpty() || line.front() == '#' || line.front() == '\r')
            continue;
        // A '-' in the first column is a list item of the current block, not a new key, so it must
        // not end the block.
        if (line.front() != ' ' && line.front() != '\t' && line.front() != '-') {
            // A top-level key: the block of the providers runs to the next one.
            inProviders = line.startsWith("proxy-providers:");
            continue;
        }
        if (!inProviders)
            continue;
        // Trimming also removes the '\r' of a CRLF line end.
        const QByteArray entry = line.toByteArray().trimmed();
        if (!entry.startsWith("path:"))
            continue;
        if (const auto value = plainValue(entry.mid(5))) {
            const QString path = QString::fromUtf8(*value);
            if (!paths.contains(path))
                paths.append(path);
        }
    }
    return paths;
}

ProviderPrefetch::ProviderPrefetch(QByteArrayView yaml, const QString& homeDir)
{
    for (const QString& written : guessPaths(yaml)) {
        if (int(m_reads.size()) >= kMaximumFiles)
            break;
        const QString path = CoreConfig::resolvePath(written, homeDir);
        bool known = false;
        // Two spellings can resolve to the same file, so the resolved paths are compared again.
        for (const auto& read : m_reads)
            known = known || read.first == path;
        if (known)
            continue;
        try {
            // The path is copied into the task, which therefore needs nothing of this object. The
            // provider's name is not known yet and is left empty until take().
            m_reads.emplace_back(path, std::async(std::launch::async,
                                                  [path] { return CoreConfig::readProviderFile(path, {}); }));
        } catch (const std::system_error&) {
            // No thread to spare: the parse reads the file itself.
            break;
        }
    }
}

// Reads nobody took are waited for, so none is still running afterwards. wait() does not rethrow
// what a read may have thrown, unlike get().
ProviderPrefetch::~ProviderPrefetch()
{
    for (auto& read : m_reads) {
        if (read.second.valid())
            read.second.wait();
    }
}

// None when the path was not guessed or has been taken already. The path must be in the resolved
// form the constructor stored.
std::optional<std::vector<ProxyEntry>> ProviderPrefetch::take(const QString& path,
                                                              const QString& providerName)
{
    for (auto& read : m_reads) {
        if (read.first != path || !read.second.valid())
            continue;
        // Blocks until the read is done, rethrows its exception if it had one, and leaves the
        // future invalid, so each list is handed out once.
        std::vector<ProxyEntry> proxies = read.second.get();
        for (auto& entry : proxies)
            entry.provider = providerName;
        return proxies;
    }
    return std::nullopt;
}

} // namespace fw::standin
