/*
 * Checks the line format spoken between application and helper: requests and replies are encoded
 * to one line of JSON and decoded again, malformed lines are refused with an exact reason, and the
 * socket paths follow the environment. encode() ends a line with a newline while decode() takes it
 * without one, so the tests cut off the last byte in between. Most tests are tables, and a new
 * method or argument needs its row here as well as in the code.
 */
#include "system/helper/HelperProtocol.h"

#include "system/helper/HelperMethod.h"
#include "system/helper/HelperReply.h"
#include "system/helper/HelperRequest.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>

using namespace fw;

namespace {

// Returns the reason for a refusal, or a marker when the line was accepted. A line that should be
// refused but gets through then fails the comparison with a readable text.
QString decodeError(const QByteArray& line)
{
    QString error;
    const auto request = HelperRequest::decode(line, &error);
    return request ? QStringLiteral("<accepted>") : error;
}

} // namespace

TEST(HelperProtocol, EveryRequestSurvivesItsLine)
{
    // The three starts cover the three states of "tun": left out, true and false. The two
    // enableProxy rows do the same for a PAC that is absent or given, and for an ignore list that
    // is filled or empty.
    const HelperRequest requests[] = {
        HelperRequest::getVersion(),
        HelperRequest::startMeta("/core", "/conf dir", "/conf dir/start.yaml", R"({"secret":"s"})"),
        HelperRequest::startMeta("/core", "/conf", "/conf/start.yaml", "{}", true),
        HelperRequest::startMeta("/core", "/conf", "/conf/start.yaml", "{}", false),
        HelperRequest::stopMeta(),
        HelperRequest::updateTun(true, "198.18.0.2"),
        HelperRequest::getUsedPorts(),
        HelperRequest::enableProxy(7890, 7891, std::nullopt, true, {"localhost", "*.local"}),
        HelperRequest::enableProxy(7890, 7890, QString("http://127.0.0.1/pac"), false, {}),
        HelperRequest::disableProxy(false),
        HelperRequest::restoreProxy(7890, 7891, QJsonObject{{"desktop", QJsonObject{{"HTTPPort", 8080}}}},
                                    true),
        HelperRequest::getCurrentProxySetting(),
    };
    for (const HelperRequest& request : requests) {
        const QByteArray line = request.encode();
        ASSERT_TRUE(line.endsWith('\n'));
        // The newline is what ends a message, so one inside the JSON would make the receiver see
        // two broken requests.
        EXPECT_EQ(line.count('\n'), 1) << line.constData();
        QString error;
        const auto decoded = HelperRequest::decode(line.chopped(1), &error);
        ASSERT_TRUE(decoded) << error.toStdString();
        EXPECT_EQ(decoded->method, request.method);
        // A null PAC is the same as none.
        EXPECT_EQ(decoded->optionalString("pac"), request.optionalString("pac"));
        EXPECT_EQ(decoded->strings("ignoreList"), request.strings("ignoreList"));
        EXPECT_EQ(decoded->string("confPath"), request.string("confPath"));
        EXPECT_EQ(decoded->integer("port"), request.integer("port"));
        EXPECT_EQ(decoded->object("info"), request.object("info"));
        EXPECT_EQ(decoded->optionalBoolean("tun"), request.optionalBoolean("tun"));
    }
}

TEST(HelperProtocol, MethodNamesAndReplies)
{
    const std::pair<HelperMethod, const char*> rows[] = {
        {HelperMethod::getVersion, "getVersion"},
        {HelperMethod::startMeta, "startMeta"},
        {HelperMethod::stopMeta, "stopMeta"},
        {HelperMethod::updateTun, "updateTun"},
        {HelperMethod::getUsedPorts, "getUsedPorts"},
        {HelperMethod::enableProxy, "enableProxy"},
        {HelperMethod::disableProxy, "disableProxy"},
        {HelperMethod::restoreProxy, "restoreProxy"},
        {HelperMethod::getCurrentProxySetting, "getCurrentProxySetting"},
    };
    for (const auto& [method, name] : rows) {
        EXPECT_EQ(toRaw(method), name);
        EXPECT_EQ(helperMethodFromRaw(name), method);
        // These two methods end with the connection closing and no reply line; the other seven
        // must answer.
        const bool noReply = method == HelperMethod::stopMeta || method == HelperMethod::updateTun;
        EXPECT_EQ(helperMethodHasReply(method), !noReply) << name;
    }
    // Names are matched with regard to case, so a capital letter makes the method unknown.
    EXPECT_FALSE(helperMethodFromRaw("GetVersion"));
}

TEST(HelperProtocol, MalformedRequestsAreRefusedWithAReason)
{
    struct Row
    {
        QByteArray line;
        QString error;
    };
    // The rows go from the outside in: the line must be a JSON object, then name a known method,
    // then carry an object of arguments, and then each argument must have its type. Nothing is
    // converted: 7890.5 is not rounded, the text "7890" is not read as a number, and 1e30 does not
    // fit an integer. A null passes for "pac" but not for "confFilePath". The last row holds the
    // byte 0xff, which is not valid UTF-8, so the whole line is refused.
    const Row rows[] = {
        {"not json", "request is not a JSON object"},
        {"[1,2]", "request is not a JSON object"},
        {"", "request is not a JSON object"},
        {R"({"args":{}})", "request has no method"},
        {R"({"method":7})", "request has no method"},
        {R"({"method":"rm -rf"})", "unknown method"},
        {R"({"method":"getVersion","args":[]})", "args is not an object"},
        {R"({"method":"disableProxy","args":{}})", "missing argument filterInterface"},
        {R"({"method":"disableProxy","args":{"filterInterface":"yes"}})",
         "argument filterInterface must be a boolean"},
        {R"({"method":"enableProxy","args":{"port":7890.5,"socksPort":1,"filterInterface":true,"ignoreList":[]}})",
         "argument port must be an integer"},
        {R"({"method":"enableProxy","args":{"port":"7890","socksPort":1,"filterInterface":true,"ignoreList":[]}})",
         "argument port must be an integer"},
        {R"({"method":"enableProxy","args":{"port":1e30,"socksPort":1,"filterInterface":true,"ignoreList":[]}})",
         "argument port must be an integer"},
        {R"({"method":"enableProxy","args":{"port":1,"socksPort":1,"filterInterface":true,"ignoreList":["a",2]}})",
         "argument ignoreList must be an array of strings"},
        {R"({"method":"enableProxy","args":{"port":1,"socksPort":1,"pac":5,"filterInterface":true,"ignoreList":[]}})",
         "argument pac must be a string or null"},
        {R"({"method":"restoreProxy","args":{"currentPort":1,"socksPort":1,"info":[],"filterInterface":true}})",
         "argument info must be an object"},
        {R"({"method":"startMeta","args":{"path":"/c","confPath":"/d","confFilePath":null,"confJSON":"{}"}})",
         "argument confFilePath must be a string"},
        {R"({"method":"updateTun","args":{"state":1,"dns":""}})", "argument state must be a boolean"},
        {R"({"method":"startMeta","args":{"path":"/c","confPath":"/d","confFilePath":"","confJSON":"{}","tun":"on"}})",
         "argument tun must be a boolean when given"},
        {"{\"method\":\"getVersion\",\"args\":{\"x\":\"\xff\"}}", "request is not a JSON object"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(decodeError(row.line), row.error) << row.line.constData();
}

TEST(HelperProtocol, OptionalArgumentsAndExtraMembers)
{
    QString error;
    // "pac" may be left out; members the method does not take are dropped.
    const auto request = HelperRequest::decode(
        R"({"method":"enableProxy","args":{"port":7890,"socksPort":7891,"filterInterface":false,"ignoreList":[],"x":1}})",
        &error);
    ASSERT_TRUE(request) << error.toStdString();
    EXPECT_EQ(request->optionalString("pac"), std::nullopt);
    // Dropping the extra member instead of refusing the line lets a newer application talk to an
    // older helper, and keeps args down to members the method knows.
    EXPECT_FALSE(request->args.contains("x"));
    // "tun" of a start may be left out (an older application): the helper then goes by what it was told.
    const auto start = HelperRequest::decode(
        R"({"method":"startMeta","args":{"path":"/c","confPath":"/d","confFilePath":"","confJSON":"{}"}})",
        &error);
    ASSERT_TRUE(start) << error.toStdString();
    // Left out is kept apart from false: the accessor gives an empty optional, and the factory
    // without this argument writes no "tun" member at all.
    EXPECT_EQ(start->optionalBoolean("tun"), std::nullopt);
    EXPECT_FALSE(HelperRequest::startMeta("/c", "/d", "", "{}").args.contains("tun"));
    // A method without arguments needs no "args".
    EXPECT_TRUE(HelperRequest::decode(R"({"method":"getVersion"})", &error));
}

TEST(HelperProtocol, Replies)
{
    // A null value is a valid reply and must not be mistaken for a missing one, which is why it
    // has its own row.
    const HelperReply replies[] = {
        HelperReply::ofValue("1.0.0"),
        HelperReply::ofValue(QJsonValue::Null),
        HelperReply::ofValue(QJsonObject{{"desktop", QJsonObject{{"HTTPPort", 7890}}}}),
        HelperReply::ofError("unknown method"),
    };
    for (const HelperReply& reply : replies) {
        const QByteArray line = reply.encode();
        EXPECT_EQ(line.count('\n'), 1);
        EXPECT_EQ(HelperReply::decode(line.chopped(1)), reply) << line.constData();
    }
    // An object with neither a value nor an error is refused, just like text that is not JSON.
    EXPECT_FALSE(HelperReply::decode(R"({"other":1})"));
    EXPECT_FALSE(HelperReply::decode("garbage"));
    // Some replies are a text or nothing, and a null value stands for nothing.
    EXPECT_EQ(HelperReply::optionalString(QJsonValue::Null), std::nullopt);
    EXPECT_EQ(HelperReply::optionalString("text"), QString("text"));
}

TEST(HelperProtocol, SocketPaths)
{
    EXPECT_EQ(HelperProtocol::systemSocketPath(), "/run/com.fernwick.desktop.proxyconfighelper/helper.sock");
    // The user path is worked out at the time of the call, so it follows the variable set just
    // before: /run/user/1000 becomes the folder in front of the label.
    qputenv("XDG_RUNTIME_DIR", "/run/user/1000");
    EXPECT_EQ(HelperProtocol::userSocketPath(),
              "/run/user/1000/com.fernwick.desktop.proxyconfighelper/helper.sock");
    qputenv(HelperProtocol::kSocketPathEnv, "/tmp/x/helper.sock");
    EXPECT_EQ(HelperProtocol::defaultSocketPath(), "/tmp/x/helper.sock");
    qunsetenv(HelperProtocol::kSocketPathEnv);
    // Without the override the default is the system path, even though XDG_RUNTIME_DIR is still
    // set at this point. The user path is thus never picked up by itself here; it has to be asked
    // for or given through the variable.
    EXPECT_EQ(HelperProtocol::defaultSocketPath(), HelperProtocol::systemSocketPath());
}
