// fernwick-standin-core: a stand-in for the outside proxy core (the Meta core, "mihomo"). It takes the
// core's command line, logs in the core's logrus line form to standard output and speaks the core's
// REST interface and log stream on 127.0.0.1, with proxies, groups, providers and rules read from the
// configuration file it runs. It moves no traffic: delay tests are simulated and proxy ports accept
// and close connections. The help text below is the reference for its flags and for the environment
// variables through which tests inject failures.

#include "CoreConfig.h"
#include "CoreLog.h"
#include "CoreRunner.h"
#include "Knobs.h"

#include <cstdio>
#include <map>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

using namespace fw::standin;

constexpr auto kHelpText = R"(Usage of %1:
  -d string
    	set configuration directory
  -ext-ctl string
    	override external controller address
  -ext-ui string
    	override external ui directory
  -f string
    	specify configuration file ("-" reads standard input)
  -m	set geodata mode
  -secret string
    	override secret for RESTful API
  -t	test configuration and exit
  -v	show current version of mihomo

Modes:
  -v                    print the banner "Mihomo Meta <version> <os> <arch> with <go> <build time>"
  -t -d DIR [-f FILE]   check FILE (default DIR/config.yaml): "configuration file FILE test is
                        successful" (exit 0), or an error record and "... test failed" (exit 1)
  -d DIR -f FILE        run: REST interface on the file's external-controller (port 0 there picks a
                        free port; the log line "RESTful API listening at: 127.0.0.1:<port>" names it)

Environment (failure injection and simulation):
  FW_CORE_REFUSE_START=<text>     run mode ends at once with a fatal record <text> (or "refused to
                                  start" when empty), exit status 1
  FW_CORE_CRASH_AFTER_S=<seconds> run mode dies <seconds> after start (fractions allowed): a Go-style
                                  panic on standard error, exit status 2
  FW_CORE_SLOW_MS=<ms>            every REST answer is held back <ms> milliseconds
  FW_CORE_NEVER_READY=1           run mode never opens the REST interface (and never logs its line)
  FW_CORE_READY_DELAY_MS=<ms>     the REST interface opens <ms> milliseconds after start
  FW_CORE_DELAYS=<JSON object>    per-node delay tests: {"<node>": <ms> | "fail" | "timeout", ...};
                                  "fail" answers 503, "timeout" never answers (504 at the time-out);
                                  a group named here answers for itself instead of its selection
  FW_CORE_DEFAULT_DELAY_MS=<ms>   delay of every node not in FW_CORE_DELAYS (default: 40-299 ms,
                                  fixed per node name)
  FW_CORE_FAIL_GEO=1              POST /configs/geo answers 500
  FW_CORE_FAIL_PROVIDER_UPDATE=1  PUT /providers/proxies/<name> and /providers/rules/<name> answer 503
  FW_CORE_FAIL_PROVIDER_UPDATE_NAMES=<JSON array>
                                  ["<name>", ...]: the update of a provider named there answers
                                  503, those of the others succeed
  FW_CORE_FAIL_TUN=1              enabling TUN through PATCH /configs logs "Start TUN listening error"
                                  and leaves TUN off
  FW_CORE_VERSION=<version>       the version in the banner and in GET /version (default v1.19.31)
  FW_CORE_BANNER=<text>           -v prints <text> instead of the banner line
)";

constexpr auto kGoVersion = "go1.24.1";
constexpr auto kBuildTime = "Mon Jan 13 10:00:00 UTC 2025";

// Go's runtime names for the architectures this builds on.
QString goArch()
{
    const QString arch = QSysInfo::buildCpuArchitecture();
    static const std::map<QString, QString> names{
        {"x86_64", "amd64"}, {"i386", "386"}, {"arm64", "arm64"}, {"arm", "arm"}, {"riscv64", "riscv64"}};
    const auto it = names.find(arch);
    return it == names.end() ? arch : it->second;
}

void printOut(const QString& text)
{
    std::fputs(qPrintable(text), stdout);
    std::fflush(stdout);
}

void printErr(const QString& text)
{
    std::fputs(qPrintable(text), stderr);
}

struct Arguments
{
    QString home;
    QString config;
    QString externalController;
    std::optional<QString> secret;
    QString externalUi;
    bool version = false;
    bool test = false;
    // Accepted for the real core's sake; the stand-in loads no geo data either way.
    bool geodataMode = false;
};

std::optional<bool> goBool(const QString& text)
{
    if (QStringList{"1", "t", "T", "TRUE", "true", "True"}.contains(text))
        return true;
    if (QStringList{"0", "f", "F", "FALSE", "false", "False"}.contains(text))
        return false;
    return std::nullopt;
}

// Go's flag package: "-name value", "-name=value", "--name"; parsing stops at the first non-flag.
// Gives an exit status when the process should end here (help, or a usage error).
std::optional<int> parseArguments(const QStringList& args, const QString& program, Arguments& out)
{
    const QString usage = QString::fromLatin1(kHelpText).arg(program);
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString arg = args[i];
        if (arg.size() < 2 || arg[0] != QLatin1Char('-'))
            break;
        if (arg == QLatin1String("--"))
            break;
        QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
        if (name.isEmpty() || name.startsWith(QLatin1Char('-')) || name.startsWith(QLatin1Char('='))) {
            printErr(QStringLiteral("bad flag syntax: %1\n").arg(arg) + usage);
            return 2;
        }
        std::optional<QString> value;
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        }
        if (name == QLatin1String("h") || name == QLatin1String("help")) {
            printErr(usage);
            return 0;
        }
        const std::map<QString, bool*> bools{{"v", &out.version}, {"t", &out.test}, {"m", &out.geodataMode}};
        if (const auto it = bools.find(name); it != bools.end()) {
            const auto parsed = value ? goBool(*value) : std::optional<bool>(true);
            if (!parsed) {
                printErr(
                    QStringLiteral("invalid boolean value \"%1\" for -%2: parse error\n").arg(*value, name) +
                    usage);
                return 2;
            }
            *it->second = *parsed;
            continue;
        }
        const std::map<QString, QString*> texts{{"d", &out.home},
                                                {"f", &out.config},
                                                {"ext-ctl", &out.externalController},
                                                {"ext-ui", &out.externalUi}};
        const auto it = texts.find(name);
        if (it == texts.end() && name != QLatin1String("secret")) {
            printErr(QStringLiteral("flag provided but not defined: -%1\n").arg(name) + usage);
            return 2;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                printErr(QStringLiteral("flag needs an argument: -%1\n").arg(name) + usage);
                return 2;
            }
            value = args[++i];
        }
        if (it != texts.end())
            *it->second = *value;
        else
            out.secret = *value;
    }
    return std::nullopt;
}

QString banner()
{
    const Knobs& knobs = Knobs::shared();
    if (knobs.banner)
        return *knobs.banner + QLatin1Char('\n');
    return QStringLiteral("Mihomo Meta %1 %2 %3 with %4 %5\nUse tags: with_gvisor\n")
        .arg(knobs.versionText(), QSysInfo::kernelType(), goArch(), QLatin1String(kGoVersion),
             QLatin1String(kBuildTime));
}

int testConfiguration(const QString& path, const QString& home)
{
    std::variant<CoreConfig, QString> parsed;
    if (path == QLatin1String("-")) {
        QFile input;
        input.open(stdin, QIODevice::ReadOnly);
        parsed = CoreConfig::parse(input.readAll(), home);
    } else {
        parsed = CoreConfig::parseFile(path, home);
    }
    if (const auto* error = std::get_if<QString>(&parsed)) {
        logError(*error);
        printOut(QStringLiteral("configuration file %1 test failed\n").arg(path));
        return 1;
    }
    printOut(QStringLiteral("configuration file %1 test is successful\n").arg(path));
    return 0;
}

QString absolute(const QString& path)
{
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path)
                                      : QDir::cleanPath(QDir::currentPath() + QLatin1Char('/') + path);
}

// A configuration of thousands of proxies fills megabytes of fresh heap as it loads; in small pages that
// is thousands of page faults, which on a virtual machine cost more than the load's own work. So the heap
// grows in large steps, large blocks come from it as well (not from mappings of their own), and what it
// grows into is offered to the kernel for huge pages (granted where the system allows them on request).
// A huge page backs only a whole aligned stretch: the heap's free end is first moved to such a boundary
// by a block kept for good, which is never written and costs address space only.
void growHeapInHugePages()
{
#if defined(__GLIBC__)
    constexpr int kStep = 32 << 20;
    constexpr std::uintptr_t kHugePage = 2 << 20;
    constexpr std::size_t kFirstBlock = 256 << 10;
    mallopt(M_TOP_PAD, kStep);
    mallopt(M_TRIM_THRESHOLD, 2 * kStep);
    mallopt(M_MMAP_THRESHOLD, kStep);
    // Larger than the heap's free end, the block makes the heap grow by a step. Grown in place up to the
    // next boundary, it leaves the free end there: a block of n bytes spans from 16 bytes before its
    // address to n + 8 bytes after it, rounded up to 16.
    void* const block = std::malloc(kFirstBlock);
    if (!block)
        return;
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t boundary = (at + kFirstBlock + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Advised before the free end's own bookkeeping is written there: a page touched before would
    // keep its stretch in small pages.
    if (end > boundary)
        madvise(reinterpret_cast<void*>(boundary), end - boundary, MADV_HUGEPAGE);
    [[maybe_unused]] void* const kept = std::realloc(block, boundary - at + 8);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    growHeapInHugePages();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString program = args.isEmpty() ? QStringLiteral("fernwick-standin-core") : args.first();

    Arguments arguments;
    if (const auto status = parseArguments(args, program, arguments))
        return *status;
    if (arguments.version) {
        printOut(banner());
        return 0;
    }
    const QString home = absolute(
        arguments.home.isEmpty() ? QDir::homePath() + QStringLiteral("/.config/mihomo") : arguments.home);
    QString config = arguments.config.isEmpty() ? home + QStringLiteral("/config.yaml") : arguments.config;
    if (config != QLatin1String("-"))
        config = absolute(config);
    if (arguments.test)
        return testConfiguration(config, home);

    CoreRunner runner({home, config, arguments.externalController, arguments.secret, arguments.externalUi});
    if (const auto status = runner.start())
        return *status;
    return app.exec();
}
