#include "backend/SessionRefresh.h"

#include "backend/LumoStore.h"
#include "backend/SessionAnswer.h"
#include "backend/SessionRequest.h"
#include "base/Logger.h"
#include "base/OneShot.h"
#include "base/StandardOutput.h"
#include "core/ClashCommand.h"

#include <QJsonObject>
#include <QPointer>

namespace fw {

SessionRefresh::SessionRefresh(LumoStore& store)
    : m_store(store)
{}

SessionRefresh::~SessionRefresh()
{
    // Replaced refreshes still waiting end without an answer rather than never.
    for (const auto& settle : std::exchange(m_supersededFetches, {}))
        settle(SessionResult::noAnswer());
}

QCoro::Task<SessionResult> SessionRefresh::fetch()
{
    const std::optional<QString> region = m_store.selectedRegion();
    StandardOutput::printLine(QStringLiteral("fetch session ") + region.value_or(QString()));
    const quint64 generation = ++m_fetchGeneration;
    // The store owns this refresh: while the store lives, so does `this`.
    const QPointer<LumoStore> store(&m_store);
    const SessionReply reply = co_await SessionReply::request(region);
    if (!store)
        co_return SessionResult::noAnswer();

    if (reply.status == SessionReply::Status::replaced) {
        // A newer refresh took this one's place: it answers for both, so a replaced refresh never reads as
        // a network failure (which signs the user out) nor reports before the session was applied.
        if (m_lastOutcome && m_lastOutcome->first > generation)
            co_return m_lastOutcome->second;
        OneShot<SessionResult> newer;
        m_supersededFetches.append(newer.resolver());
        co_return co_await newer;
    }

    SessionResult outcome = SessionResult::noAnswer();
    if (reply.status == SessionReply::Status::answered)
        outcome = apply(reply);
    else
        StandardOutput::printLine(QStringLiteral("fetch session failed: ") + reply.error);
    m_lastOutcome = {generation, outcome};
    for (const auto& settle : std::exchange(m_supersededFetches, {}))
        settle(outcome);
    co_return outcome;
}

SessionResult SessionRefresh::apply(const SessionReply& reply)
{
    if (reply.refused)
        return SessionResult::refused(reply.answer.toObject().value(QLatin1String("error")));

    const SessionAnswer session = SessionAnswer::read(reply.answer);
    if (session.profileText) {
        // The session goes on whatever became of the profile; the command has said why it failed.
        if (const auto error = ClashCommand::shared().applyUserConfig(*session.profileText))
            FW_LOG_WARNING(QStringLiteral("the session's profile was not applied: ") + *error);
        m_store.updateServers(session.proxies, session.groups);
    }

    LumoStore::ChangeBatch batch(m_store);
    StandardOutput::printLine(QStringLiteral("set region"));
    m_store.setCurrentRegion(session.region);
    StandardOutput::printLine(QStringLiteral("set node_translate"));
    m_store.setNodeNameDict(session.nodeNames);
    StandardOutput::printLine(QStringLiteral("set account"));
    m_store.setAccount(session.account);
    if (session.regionList)
        m_store.setRegionList(*session.regionList);
    m_store.setIsFirstLoading(true);
    return SessionResult::handled();
}

} // namespace fw
