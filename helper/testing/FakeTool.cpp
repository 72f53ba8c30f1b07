// Stands in for a system tool (gsettings, kwriteconfig5/6, dbus-send, resolvectl) in the helper's
// tests: it is linked under the tool's name into a folder on PATH and appends one JSON line per call to
// $FERNWICK_FAKE_TOOL_LOG: {"tool": name, "args": [...], "uid": n}. When $FERNWICK_FAKE_TOOL_FAIL names
// it, it prints an error and exits with status 1. As kwriteconfig5/6 it also writes the key into the
// KConfig file in $XDG_CONFIG_HOME (else ~/.config), as the real tool does, so that readers of the
// file see what was written.
//
// The helper runs a tool for every key it writes, so the tests start this program hundreds of times: it
// links no Qt, whose loading alone took several times as long as the rest of a call.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string configFolder()
{
    const std::string folder = environment("XDG_CONFIG_HOME");
    return folder.empty() ? environment("HOME") + "/.config" : folder;
}

std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

bool writeAll(int fd, const std::string& text)
{
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            return false;
        written += size_t(n);
    }
    return true;
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string escaped(const std::string& value)
{
    std::string text;
    for (const char c : value) {
        if (c == '\\')
            text += "\\\\";
        else if (c == '\n')
            text += "\\n";
        else
            text += c;
    }
    if (!text.empty() && text.front() == ' ')
        text = "\\s" + text.substr(1);
    return text;
}

// kwriteconfig --file F --group G --key K (VALUE | --delete)
bool writeKConfig(const std::vector<std::string>& arguments)
{
    std::string file;
    std::string group;
    std::string key;
    std::string value;
    bool remove = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--" && i + 1 < arguments.size()) {
            value = arguments[++i];
            break;
        }
        if (argument == "--file" && i + 1 < arguments.size())
            file = arguments[++i];
        else if (argument == "--group" && i + 1 < arguments.size())
            group = arguments[++i];
        else if (argument == "--key" && i + 1 < arguments.size())
            key = arguments[++i];
        else if (argument == "--delete")
            remove = true;
        else
            value = argument;
    }
    if (file.empty() || group.empty() || key.empty())
        return false;
    const std::string path = configFolder() + '/' + file;
    std::vector<std::string> lines;
    if (std::ifstream in(path); in) {
        std::stringstream content;
        content << in.rdbuf();
        std::string line;
        while (std::getline(content, line))
            lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    const std::string header = '[' + group + ']';
    ptrdiff_t start = -1;
    for (size_t i = 0; i < lines.size() && start < 0; ++i) {
        if (lines[i] == header)
            start = ptrdiff_t(i);
    }
    if (start < 0) {
        if (remove)
            return true;
        if (!lines.empty())
            lines.emplace_back();
        lines.push_back(header);
        start = ptrdiff_t(lines.size()) - 1;
    }
    ptrdiff_t end = start + 1;
    while (end < ptrdiff_t(lines.size()) && (lines[size_t(end)].empty() || lines[size_t(end)][0] != '['))
        ++end;
    ptrdiff_t found = -1;
    for (ptrdiff_t i = start + 1; i < end; ++i) {
        const std::string& candidate = lines[size_t(i)];
        if (trimmed(candidate.substr(0, candidate.find('='))) == key)
            found = i;
    }
    const std::string line = key + '=' + escaped(value);
    if (remove && found >= 0)
        lines.erase(lines.begin() + found);
    else if (!remove && found >= 0)
        lines[size_t(found)] = line;
    else if (!remove)
        lines.insert(lines.begin() + (end > start + 1 && lines[size_t(end - 1)].empty() ? end - 1 : end),
                     line);
    // Replaced whole, as KConfig does: a reader never meets a file half written.
    std::string text;
    for (const std::string& each : lines)
        text += each + '\n';
    const std::string temporary = path + ".fake-tool-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, text);
    if (::close(fd) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const char* slash = std::strrchr(argv[0], '/');
    const std::string tool = slash ? slash + 1 : argv[0];
    std::vector<std::string> arguments(argv + 1, argv + argc);

    std::string call = "{\"tool\":" + jsonString(tool) + ",\"args\":[";
    for (size_t i = 0; i < arguments.size(); ++i)
        call += (i > 0 ? "," : "") + jsonString(arguments[i]);
    call += "],\"uid\":" + std::to_string(::getuid()) + "}\n";
    const std::string logPath = environment("FERNWICK_FAKE_TOOL_LOG");
    if (!logPath.empty()) {
        // One write per line: calls of tools running at once do not mix their lines.
        const int log = ::open(logPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (log >= 0) {
            writeAll(log, call);
            ::close(log);
        }
    }

    if (environment("FERNWICK_FAKE_TOOL_FAIL") == tool) {
        std::fprintf(stderr, "%s: No such schema\n", tool.c_str());
        return 1;
    }
    if (tool.rfind("kwriteconfig", 0) == 0 && !writeKConfig(arguments))
        return 1;
    return 0;
}
