/*
 * Guards the translations from two sides. One group of tests reads the project's own sources as
 * text: comments are blanked out, patterns find the calls, literalAt() reads their literal
 * arguments, and the keys and icon names found are looked up in the tables, so these tests need
 * the source tree at run time. The other group switches the language at run time and watches a
 * window, the locale and the layout direction follow. The scanner has a test of its own, as a
 * scanner that finds nothing would let the lookups pass.
 */
#include "views/style/InterfaceLanguage.h"

#include "backend/LumoStore.h"
#include "backend/PreferredLanguage.h"
#include "base/Localization.h"
#include "support/TestEnvironment.h"
#include "views/style/Icons.h"
#include "views/style/PrimaryButton.h"
#include "views/style/Tr.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <QApplication>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTranslator>
#include <QVBoxLayout>

using namespace fw;

namespace {

// The folders whose sources show texts, relative to the source tree.
const QStringList kViewFolders{"src/views", "src/app", "src/platform/gui", "shots"};
// Where fw::tr itself is declared and defined.
const QStringList kMarkerSources{"src/views/style/Tr.h", "src/views/style/Tr.cpp"};

QString sourceRoot()
{
    // The root lies two levels above the fixtures folder. Resolving the dots gives a plain path,
    // from which scanSources derives relative paths to compare with kMarkerSources.
    return QDir::cleanPath(QStringLiteral(FERNWICK_TEST_FIXTURES "/../.."));
}

// `source` with comments blanked out (line breaks kept), so examples in comments are not taken for calls.
QString withoutComments(const QString& source)
{
    // A copy is walked with a small state machine and changed in place, one character for one, so
    // its length and line breaks stay those of the source.
    QString out = source;
    enum class State
    {
        code,
        string,
        character,
        lineComment,
        blockComment
    } state = State::code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        const QChar next = i + 1 < out.size() ? out.at(i + 1) : QChar();
        switch (state) {
        case State::code:
            if (c == u'"')
                state = State::string;
            else if (c == u'\'')
                state = State::character;
            else if (c == u'/' && next == u'/')
                state = State::lineComment;
            else if (c == u'/' && next == u'*')
                state = State::blockComment;
            break;
        case State::string:
        case State::character:
            // A backslash takes the next character with it, so \" does not end the string. Strings
            // are tracked at all because a "//" inside one, as in a URL, starts no comment.
            if (c == u'\\')
                ++i;
            else if (c == (state == State::string ? u'"' : u'\''))
                state = State::code;
            break;
        case State::lineComment:
            if (c == u'\n')
                state = State::code;
            break;
        case State::blockComment:
            if (c == u'*' && next == u'/') {
                // Both closing characters are blanked here, because the state is code again
                // afterwards and the line below the switch would leave them standing.
                out[i] = u' ';
                out[i + 1] = u' ';
                ++i;
                state = State::code;
                continue;
            }
            break;
        }
        // Runs after the state was updated, so the slash that opens a comment is blanked in the
        // same round, while the line break that ends one is kept.
        if ((state == State::lineComment || state == State::blockComment) && c != u'\n')
            out[i] = u' ';
    }
    return out;
}

// The value of the string literals (adjacent ones joined, as the compiler does) starting at `from`;
// none when the argument there is no literal.
std::optional<QString> literalAt(const QString& code, qsizetype from)
{
    qsizetype i = from;
    const auto skipBlanks = [&] {
        while (i < code.size() && code.at(i).isSpace())
            ++i;
    };
    skipBlanks();
    // An argument such as m_key is no literal and gives none; its text cannot be known from the
    // source.
    if (i >= code.size() || code.at(i) != u'"')
        return std::nullopt;
    // Collected first and returned only if the argument ends after the last literal, so "a" + b
    // gives none instead of half a text.
    QString value;
    // Each round reads one literal. Blanks after it are skipped, line breaks included, so a key
    // split over two lines comes out as one.
    while (i < code.size() && code.at(i) == u'"') {
        for (++i; i < code.size() && code.at(i) != u'"'; ++i) {
            if (code.at(i) != u'\\') {
                value.append(code.at(i));
                continue;
            }
            const QChar escaped = code.at(++i);
            // \n and \t become the characters they stand for; any other escaped character stands
            // for itself, as in \" or \\.
            value.append(escaped == u'n' ? QChar(u'\n') : escaped == u't' ? QChar(u'\t') : escaped);
        }
        ++i;
        skipBlanks();
    }
    // The end of an argument, or of a constant's value.
    if (i < code.size() && code.at(i) != u')' && code.at(i) != u',' && code.at(i) != u';')
        return std::nullopt;
    return value;
}

// Each literal argument of a call matched by `call` (a pattern ending in the opening parenthesis).
QStringList literalArguments(const QString& code, const QRegularExpression& call)
{
    QStringList found;
    auto matches = call.globalMatch(code);
    while (matches.hasNext()) {
        const auto match = matches.next();
        // The match ends where the argument begins. Calls without a literal there are passed over
        // silently.
        if (const auto literal = literalAt(code, match.capturedEnd()))
            found.append(*literal);
    }
    return found;
}

const QRegularExpression& keyCall()
{
    // Finds fw::tr( as well as trNoop( with or without fw::, but no plain tr(, which bareTrCalls
    // collects. The look-behind rejects longer names that merely end this way.
    static const QRegularExpression pattern(QStringLiteral(R"((?<![\w:])(?:fw::tr|(?:fw::)?trNoop)\s*\()"));
    return pattern;
}

const QRegularExpression& iconCall()
{
    // The pattern also takes in a wrapper such as QStringLiteral(, so that the match ends just
    // before the quotation mark where literalAt has to start.
    static const QRegularExpression pattern(
        QStringLiteral(R"(Icons::icon\s*\(\s*(?:QStringLiteral\s*\(|QLatin1String\s*\(|u")?)"));
    return pattern;
}

// A tr( that is not fw::tr: QObject::tr looks in another context and never finds our tables.
QStringList bareTrCalls(const QString& code)
{
    static const QRegularExpression pattern(QStringLiteral(R"(\btr\s*\()"));
    QStringList found;
    auto matches = pattern.globalMatch(code);
    while (matches.hasNext()) {
        const auto match = matches.next();
        // The pattern finds fw::tr( too, so the text in front of the match decides. trNoop( never
        // matches, since a bracket must follow "tr".
        if (!code.left(match.capturedStart()).endsWith(QLatin1String("fw::")))
            found.append(code.mid(match.capturedStart(), 40).simplified());
    }
    return found;
}

// A text found in the sources with the file it came from, kept so that a failure can name the
// place.
struct Use
{
    QString text;
    QString where;
};

struct SourceUses
{
    QList<Use> keys;
    QList<Use> icons;
    QList<Use> bareTr;
};

SourceUses scanSources()
{
    SourceUses uses;
    for (const QString& folder : kViewFolders) {
        QDirIterator files(sourceRoot() + QLatin1Char('/') + folder, {"*.cpp", "*.h"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString where = QDir(sourceRoot()).relativeFilePath(path);
            // The declaration and definition of fw::tr contain "tr(" themselves and would be
            // reported as bare calls.
            if (kMarkerSources.contains(where))
                continue;
            // Stripped once for the three searches below, which therefore agree on what counts as
            // code.
            const QString code = withoutComments(QString::fromUtf8(file.readAll()));
            for (const QString& key : literalArguments(code, keyCall()))
                uses.keys.append({key, where});
            for (const QString& symbol : literalArguments(code, iconCall()))
                uses.icons.append({symbol, where});
            for (const QString& call : bareTrCalls(code))
                uses.bareTr.append({call, where});
        }
    }
    return uses;
}

// A window built the way every view is: texts set in retranslate(), again on LanguageChange.
class TranslatedWindow final : public QWidget
{
public:
    TranslatedWindow()
        : m_title(new QLabel(this))
        , m_button(new PrimaryButton(QString(), Qt::blue, this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_title);
        layout->addWidget(m_button);
        // Called last, when both children exist; the button was created with an empty text and
        // gets its own here.
        retranslate();
    }

    QString title() const { return m_title->text(); }
    QString buttonText() const { return m_button->text(); }

protected:
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        // Qt sends this event to the windows when a translator is installed or removed, which is
        // how a language switch reaches the widget.
        if (event->type() == QEvent::LanguageChange)
            retranslate();
    }

private:
    void retranslate()
    {
        m_title->setText(fw::tr("Heading 1"));
        m_button->setText(fw::tr("Primary button"));
    }

    QLabel* m_title;
    PrimaryButton* m_button;
};

} // namespace

TEST(InterfaceLanguage, ScannerReadsLiteralKeysOnly)
{
    const QString code = QString::fromUtf8(R"code(
        label->setText(fw::tr("Connected"));
        // fw::tr("In a comment")
        /* fw::tr("In a block comment") */
        title = fw::tr("A long key that clang-format split "
                       "over two lines");
        quote = fw::tr("He said \"hi\"");
        constexpr const char* kModes[] = {fw::trNoop("Rule"), trNoop("Global")};
        text = fw::tr(m_key);
        url = QStringLiteral("https://example.invalid/fw::tr(\"not a call\")");
        other = QObject::tr("Bare");
        more = tr("Also bare");
        icon = Icons::icon(QStringLiteral("xmark"), gray);
        logo = Icons::icon("logo");
    )code");
    const QString stripped = withoutComments(code);
    // Left out are the two calls in comments and the one with m_key. The URL's string does match
    // the pattern, but a backslash follows its bracket instead of a quotation mark, so literalAt
    // gives none.
    EXPECT_EQ(literalArguments(stripped, keyCall()),
              QStringList({"Connected", "A long key that clang-format split over two lines", "He said \"hi\"",
                           "Rule", "Global"}));
    EXPECT_EQ(literalArguments(stripped, iconCall()), QStringList({"xmark", "logo"}));
    // QObject::tr and the plain tr. The one inside the URL has fw:: in front and does not count.
    EXPECT_EQ(bareTrCalls(stripped).size(), 2);
}

TEST(InterfaceLanguage, EveryLanguageHasEveryKeyTheViewsUse)
{
    // The sources are scanned once, before the loop, and the same result is checked against each
    // language.
    const SourceUses uses = scanSources();
    for (const Use& bare : uses.bareTr)
        ADD_FAILURE() << bare.where.toStdString() << ": " << bare.text.toStdString() << " (use fw::tr)";

    for (const auto& [code, name] : PreferredLanguage::supportedLanguages()) {
        SCOPED_TRACE(code.toStdString());
        const auto tables = Localization::loadTables(code);
        // Stops here when a language has no tables, instead of reporting each key as missing.
        ASSERT_FALSE(tables.empty()) << "no compiled tables in "
                                     << Localization::translationsFolderPath().toStdString() << "/"
                                     << code.toStdString();
        for (const Use& use : uses.keys) {
            const QByteArray key = use.text.toUtf8();
            // A language can have several tables; a key is covered if one of them has it. An empty
            // result from translate() means no entry.
            const bool found = std::any_of(tables.begin(), tables.end(), [&](const auto& table) {
                return !table->translate(Localization::kContext, key.constData()).isEmpty();
            });
            EXPECT_TRUE(found) << use.where.toStdString() << ": \"" << use.text.toStdString()
                               << "\" has no entry";
        }
    }
}

// The stand-in backend's refusals are what the screens show of a real backend's messages: each has an
// entry in every language's tables, since every backend message is looked up before it is shown.
TEST(InterfaceLanguage, EveryLanguageHasEveryRefusalOfTheStandinBackend)
{
    QFile file(sourceRoot() + QStringLiteral("/standins/backend/RefusalText.h"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Matches up to the equals sign of a constant such as constexpr auto kName = "text"; here the
    // literal is the constant's value and ends at the semicolon.
    static const QRegularExpression constant(QStringLiteral(R"(constexpr\s+auto\s+k\w+\s*=)"));
    const QStringList texts = literalArguments(withoutComments(QString::fromUtf8(file.readAll())), constant);
    // If the pattern no longer fitted the header, the loops below would check nothing and the test
    // would pass.
    ASSERT_FALSE(texts.isEmpty());
    for (const auto& [code, name] : PreferredLanguage::supportedLanguages()) {
        SCOPED_TRACE(code.toStdString());
        const auto tables = Localization::loadTables(code);
        for (const QString& text : texts) {
            const QByteArray key = text.toUtf8();
            EXPECT_TRUE(
                std::any_of(tables.begin(), tables.end(),
                            [&](const auto& table) {
                                return !table->translate(Localization::kContext, key.constData()).isEmpty();
                            }))
                << "\"" << text.toStdString() << "\" has no entry";
        }
    }
}

// A Chinese translation that quotes a term must not say its first word twice ("通过“通过 Apple 登录”").
TEST(InterfaceLanguage, NoChineseTranslationSaysAWordTwiceAroundAQuotation)
{
    // Captures two or more Chinese characters, passes over quotation marks and blanks, and asks
    // for the same characters again. A single repeated character is not reported, as the run must
    // have at least two.
    static const QRegularExpression doubled(QStringLiteral(R"(([\x{4e00}-\x{9fff}]{2,})[“”「」"\s]*\1)"));
    // The dot has to match line breaks too, since a translation can run over several lines; the
    // lazy match stops at the first closing tag.
    static const QRegularExpression translation(QStringLiteral("<translation>(.*?)</translation>"),
                                                QRegularExpression::DotMatchesEverythingOption);
    int read = 0;
    for (const char* language : {"zh-Hans", "zh-Hant"}) {
        QDirIterator files(sourceRoot() + QStringLiteral("/resources/translations/") +
                               QLatin1String(language),
                           {"*.ts"}, QDir::Files);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            auto texts = translation.globalMatch(QString::fromUtf8(file.readAll()));
            while (texts.hasNext()) {
                const QString text = texts.next().captured(1);
                ++read;
                EXPECT_FALSE(doubled.match(text).hasMatch())
                    << file.fileName().toStdString() << ": " << text.toStdString();
            }
        }
    }
    // Shows that translations were really read; with a wrong folder the loops would find no file
    // and pass.
    EXPECT_GT(read, 0);
}

TEST(InterfaceLanguage, EveryIconTheViewsNameIsInTheTable)
{
    // Icons::icon gives a null icon for an unknown name, so a misspelt symbol would just be
    // missing on screen.
    for (const Use& use : scanSources().icons)
        EXPECT_TRUE(Icons::contains(use.text)) << use.where.toStdString() << ": " << use.text.toStdString();
}

TEST(InterfaceLanguage, SwitchingTheStoresLanguageRetranslatesAnOpenWindow)
{
    LumoStore store;
    store.setLocaleIdentifier(QStringLiteral("en"));
    InterfaceLanguage language;
    language.follow(store);
    TranslatedWindow window;
    window.show();

    struct Case
    {
        const char* language;
        const char* title;
        const char* button;
        Qt::LayoutDirection direction;
        QLocale::Language locale;
    };
    // The order is part of the test: Arabic between two left-to-right languages shows that the
    // direction turns back, and German after Chinese shows that the earlier tables are gone.
    // German and English expect the same texts, so only the locale tells them apart.
    const Case cases[] = {
        {"fr", "Titre 1", "Bouton principal", Qt::LeftToRight, QLocale::French},
        {"ar", "عنوان 1", "زر أساسي", Qt::RightToLeft, QLocale::Arabic},
        {"zh-Hans", "标题 1", "主要按钮", Qt::LeftToRight, QLocale::Chinese},
        // A language without tables shows the keys.
        {"de", "Heading 1", "Primary button", Qt::LeftToRight, QLocale::German},
        {"en", "Heading 1", "Primary button", Qt::LeftToRight, QLocale::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        store.setLocaleIdentifier(QString::fromUtf8(c.language));
        // The change goes from the store through InterfaceLanguage to the window's changeEvent.
        // Once the title is right, the button, the direction and the locale are read without
        // further waiting.
        EXPECT_TRUE(test::waitUntil([&] { return window.title() == QString::fromUtf8(c.title); }))
            << window.title().toStdString();
        EXPECT_EQ(window.buttonText(), QString::fromUtf8(c.button));
        EXPECT_EQ(window.layoutDirection(), c.direction);
        // A QLocale built without arguments is the application's default, so this checks that the
        // default is switched along with the texts.
        EXPECT_EQ(QLocale().language(), c.locale);
        // The views and the notices' lookup read the same tables.
        EXPECT_EQ(Localization::localized(QStringLiteral("Heading 1"), QString::fromUtf8(c.language)),
                  fw::tr("Heading 1"));
    }
}

TEST(InterfaceLanguage, LeavesTheApplicationAsItFoundItWhenDestroyed)
{
    {
        InterfaceLanguage language;
        // apply() sets a language directly, with no store to follow. The block ends the object's
        // life, after which the lookup must give the bare key again.
        language.apply(QStringLiteral("ar"));
        EXPECT_EQ(fw::tr("Heading 2"), QStringLiteral("عنوان 2"));
    }
    EXPECT_EQ(fw::tr("Heading 2"), QStringLiteral("Heading 2"));
}

TEST(InterfaceLanguage, FillsPlaceholders)
{
    struct Case
    {
        QString text;
        QVariantList values;
        QString expected;
    };
    // Values are used in order unless a placeholder has a number, counted from 1, so %2$@ takes
    // "second". A placeholder without a value stays as written, surplus values are ignored, and %%
    // becomes one percent sign without using a value.
    const Case cases[] = {
        {"Expires on %@", {"2026-01-31"}, "Expires on 2026-01-31"},
        {"%@ of %@", {"3", "9"}, "3 of 9"},
        {"%2$@ — %1$@", {"first", "second"}, "second — first"},
        {"%d nodes, %ld tests", {12, 3}, "12 nodes, 3 tests"},
        {"%.2f / month", {9.5}, "9.50 / month"},
        {"100%% sure, %@", {"yes"}, "100% sure, yes"},
        {"missing %@ and %@", {"one"}, "missing one and %@"},
        {"no placeholder", {"ignored"}, "no placeholder"},
        {"trailing %", {}, "trailing %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillList(c.text, c.values), c.expected) << c.text.toStdString();
    // fill() takes its values as separate arguments of different types, where fillList() takes a
    // list.
    EXPECT_EQ(fill(QStringLiteral("%@: %d"), QStringLiteral("Nodes"), 4), QStringLiteral("Nodes: 4"));
}
