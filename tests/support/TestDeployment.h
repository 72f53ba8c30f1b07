#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace fw::test {

// A deployment file for the running test, written the way `make run` writes one and found the way the
// application finds it ($FERNWICK_DEPLOYMENT), so that the test's processes read it too. Every endpoint
// starts on a loopback port where nobody listens and no resolver is named: a test that forgets to set
// the endpoints it serves fails on this machine instead of reaching out.
class TestDeployment final
{
public:
    TestDeployment();

    // Sets one key of the file (see base/Deployment.h for the keys).
    TestDeployment& set(const QString& key, const QJsonValue& value);
    TestDeployment& set(const QString& key, const QStringList& values);
    // Trusts the authority of the stand-ins (TestAuthority::shared()) for the backend's requests.
    TestDeployment& trustTestAuthority();

    // Writes the file below the test's folder, points $FERNWICK_DEPLOYMENT at it and has this process
    // read it again at the next use.
    void install() const;

    static QString path();

private:
    QJsonObject m_values;
};

} // namespace fw::test
