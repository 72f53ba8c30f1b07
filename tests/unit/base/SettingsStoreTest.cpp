/*
 * Exercises the JSON settings store together with UserDefault, the typed reader and writer on top
 * of it. Values go through set() into one file and are read back by a later store on the same
 * path, with their kind kept. A read takes the stored value first, then a registered default, then
 * the empty answer of the typed read or the default given to UserDefault. Tests of damaged files
 * write the file by hand before they construct the store.
 */
#include "base/SettingsStore.h"

#include "base/UserDefault.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <sys/stat.h>

using namespace fw;

namespace {
QString storePath()
{
    return test::TestEnvironment::root() + QStringLiteral("/settings.json");
}

// The settings file is replaced by a rename on every write: its inode tells whether it was written.
ino_t fileIdentity()
{
    struct stat info
    {};
    // A missing file gives 0, so a remembered identity must be checked against 0 before it is
    // compared.
    return ::stat(QFile::encodeName(storePath()).constData(), &info) == 0 ? info.st_ino : 0;
}
} // namespace

TEST(UserDefault, ConversionTable)
{
    SettingsStore store(storePath());
    const UserDefault<bool> flag("flag", true, &store);
    const UserDefault<double> interval("interval", 172800, &store);
    const UserDefault<int> count("count", 7, &store);
    const UserDefault<QStringList> list("list", {"default"}, &store);
    const UserDefault<QString> text("text", "fallback", &store);

    // Absent keys read as the default, not as false or zero.
    EXPECT_TRUE(flag.value());
    EXPECT_EQ(interval.value(), 172800.0);

    // Numbers convert to Bool only when 0 or 1; text never converts to a number.
    store.set("flag", QVariant(qint64(0)));
    EXPECT_FALSE(flag.value());
    store.set("flag", QVariant(qint64(2)));
    EXPECT_TRUE(flag.value());
    store.set("flag", QVariant("yes"));
    EXPECT_TRUE(flag.value());
    store.set("flag", QVariant(false));
    EXPECT_FALSE(flag.value());

    store.set("interval", QVariant(3600));
    EXPECT_EQ(interval.value(), 3600.0);
    // Text is not parsed here, so the default of 172800 answers; the store's own integerValue()
    // does parse text.
    store.set("interval", QVariant("3600"));
    EXPECT_EQ(interval.value(), 172800.0);

    // 3.0 has an exact int and reads as 3. 3.5 would lose its fraction, and 2^40 and 1e300 do not
    // fit an int, so those three give the default of 7.
    store.set("count", QVariant(3.0));
    EXPECT_EQ(count.value(), 3);
    store.set("count", QVariant(3.5));
    EXPECT_EQ(count.value(), 7);
    store.set("count", QVariant(qint64(1) << 40));
    EXPECT_EQ(count.value(), 7);
    store.set("count", QVariant(1e300));
    EXPECT_EQ(count.value(), 7);

    store.set("list", QVariant("single"));
    EXPECT_EQ(list.value(), QStringList{"default"});
    // One element that is not text rejects the whole list: the result is the default, not a
    // shortened {"a"}.
    store.set("list", QVariantList{"a", 1});
    EXPECT_EQ(list.value(), QStringList{"default"});
    store.set("list", QStringList{"a", "b"});
    EXPECT_EQ(list.value(), (QStringList{"a", "b"}));

    store.set("text", QVariant(12));
    EXPECT_EQ(text.value(), "fallback");
}

TEST(UserDefault, WritingTheDefaultStoresItAndRemovalFallsBack)
{
    SettingsStore store(storePath());
    const UserDefault<bool> flag("filterInterface", true, &store);
    EXPECT_FALSE(store.hasStoredValue("filterInterface"));
    // An explicit true must stay distinguishable from an absent key, although both read as true.
    flag.setValue(true);
    EXPECT_TRUE(store.hasStoredValue("filterInterface"));
    store.set("filterInterface", false);
    EXPECT_FALSE(flag.value());
    store.remove("filterInterface");
    EXPECT_TRUE(flag.value());
}

TEST(SettingsStore, KindsSurviveAReload)
{
    // The 123 milliseconds at the end show whether dates keep more than whole seconds.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::UTC);
    {
        // The inner scope destroys this store, so the values checked below can come only from the
        // file.
        SettingsStore store(storePath());
        store.set("bool", true);
        store.set("int", 3600);
        store.set("double", 3600.0);
        store.set("text", "true");
        // The explicit length of 2 is needed because the array starts with a zero byte. The 0xff
        // byte is not valid UTF-8, so these bytes could not be kept as plain JSON text.
        store.set("bytes", QByteArray("\x00\xff", 2));
        store.set("date", when);
        store.set("array", QVariantList{1, "a", QVariantList{false}});
        store.set("dict", QVariantMap{{"k", 2.5}, {"m", QVariantMap{{"n", "x"}}}});
    }
    SettingsStore store(storePath());
    EXPECT_EQ(store.object("bool").metaType().id(), QMetaType::Bool);
    // Whole numbers come back as 64-bit values even when an int was stored, while 3600.0 stays a
    // double although it equals 3600.
    EXPECT_EQ(store.object("int").metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(store.object("double").metaType().id(), QMetaType::Double);
    EXPECT_EQ(store.object("text"), QVariant("true"));
    EXPECT_EQ(store.object("bytes"), QVariant(QByteArray("\x00\xff", 2)));
    EXPECT_EQ(store.object("date").toDateTime(), when);
    EXPECT_EQ(store.object("array"), QVariant(QVariantList{qint64(1), "a", QVariantList{false}}));
    EXPECT_EQ(store.object("dict").toMap().value("m").toMap().value("n"), QVariant("x"));
    EXPECT_EQ(store.storedKeys().size(), 8);
}

TEST(SettingsStore, SettingTheStoredValueAgainWritesNothing)
{
    SettingsStore store(storePath());
    QSignalSpy spy(&store, &SettingsStore::valueChanged);
    store.set("int", 1);
    store.set("dict", QVariantMap{{"k", QVariantList{"a", 2}}});
    // Taken after both keys were written, so any further write to the file would show as a
    // different inode.
    const ino_t written = fileIdentity();
    ASSERT_NE(written, ino_t(0));

    store.set("int", 1);
    store.set("dict", QVariantMap{{"k", QVariantList{"a", 2}}});
    EXPECT_EQ(fileIdentity(), written);
    // Two first writes and two repeated ones make 4: set() signals even when the value is equal
    // and the file is left alone.
    EXPECT_EQ(spy.count(), 4);

    // An equal value of another kind is a change: the kind is stored too.
    store.set("int", true);
    EXPECT_NE(fileIdentity(), written);
    // A second store reads the file afresh, which proves that the new kind reached the disk and
    // not just memory.
    EXPECT_EQ(SettingsStore(storePath()).object("int").metaType().id(), QMetaType::Bool);
}

TEST(SettingsStore, RegisteredDefaultsAnswerButAreNotStored)
{
    SettingsStore store(storePath());
    store.registerDefaults({{"proxyPortAutoSet", true}});
    EXPECT_TRUE(store.boolValue("proxyPortAutoSet"));
    EXPECT_FALSE(store.hasStoredValue("proxyPortAutoSet"));
    store.set("proxyPortAutoSet", false);
    EXPECT_FALSE(store.boolValue("proxyPortAutoSet"));
    // Clears only what was stored; the registered default survives and answers again.
    store.removePersistentDomain();
    EXPECT_TRUE(store.boolValue("proxyPortAutoSet"));
    EXPECT_TRUE(store.storedKeys().isEmpty());
}

TEST(SettingsStore, SignalsEveryChangedKey)
{
    SettingsStore store(storePath());
    QSignalSpy spy(&store, &SettingsStore::valueChanged);
    store.set("a", 1);
    store.remove("a");
    store.remove("a"); // nothing to remove: no signal
    store.set("b", 1);
    store.set("c", 1);
    store.removePersistentDomain();
    QStringList keys;
    for (const auto& call : spy)
        keys.append(call.at(0).toString());
    // The single calls give a, a, b, c. removePersistentDomain() then signals b and c, the keys it
    // clears; a was already gone.
    EXPECT_EQ(keys, (QStringList{"a", "a", "b", "c", "b", "c"}));
}

TEST(SettingsStore, TypedReadsFollowTheStoreRules)
{
    SettingsStore store(storePath());
    EXPECT_FALSE(store.boolValue("missing"));
    EXPECT_EQ(store.integerValue("missing"), 0);
    // A missing text gives an empty result, whereas the Bool and integer reads above cannot tell a
    // missing key from false or 0.
    EXPECT_FALSE(store.stringValue("missing"));
    store.set("n", 8080);
    EXPECT_EQ(store.stringValue("n"), QString("8080"));
    // Here 8080 reads as true, unlike in UserDefault, which accepts only 0 and 1 as Bool.
    EXPECT_TRUE(store.boolValue("n"));
    store.set("s", "42");
    EXPECT_EQ(store.integerValue("s"), 42);
    store.set("l", QStringList{"x"});
    EXPECT_EQ(store.stringArray("l"), QStringList{"x"});
    // A single text is not wrapped into a list of one.
    EXPECT_FALSE(store.stringArray("s"));
}

TEST(SettingsStore, UnreadableFileIsMovedAsideAndDefaultsApply)
{
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ this is not json");
    file.close();

    SettingsStore store(storePath());
    ASSERT_TRUE(store.movedAsidePath());
    EXPECT_TRUE(QFile::exists(*store.movedAsidePath()));
    // The damaged file has left this path, so the next write creates a new file and does not
    // overwrite the old content.
    EXPECT_FALSE(QFile::exists(storePath()));
    EXPECT_TRUE(store.storedKeys().isEmpty());

    store.set("k", 1);
    EXPECT_TRUE(QFile::exists(storePath()));
    QFile kept(*store.movedAsidePath());
    kept.open(QIODevice::ReadOnly);
    EXPECT_EQ(kept.readAll(), QByteArray("{ this is not json"));
}

TEST(SettingsStore, PartlyUnreadableFileKeepsTheReadableValues)
{
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each key maps to an object whose member names the kind. "bad" claims an int but holds text,
    // so that entry alone is dropped, and the file is still moved aside.
    file.write(R"({"good": {"int": 5}, "bad": {"int": "five"}})");
    file.close();

    SettingsStore store(storePath());
    EXPECT_EQ(store.integerValue("good"), 5);
    EXPECT_FALSE(store.hasStoredValue("bad"));
    EXPECT_TRUE(store.movedAsidePath());
}

TEST(SettingsStore, FileIsPrivateToTheUser)
{
    SettingsStore store(storePath());
    store.set("k", 1);
    // The mask keeps only the read bits of group and others; an empty set means that neither is
    // granted.
    EXPECT_EQ(QFile::permissions(storePath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

TEST(SettingsStore, StandardStoreLivesInTheXdgConfigFolder)
{
    EXPECT_EQ(SettingsStore::standardFilePath(),
              test::TestEnvironment::home() + "/.config/com.fernwick.desktop.json");
    SettingsStore::standard().set("k", "v");
    EXPECT_TRUE(QFile::exists(SettingsStore::standardFilePath()));
}
