#include "view_model/base/refresh_controller.h"

RefreshController::RefreshController(QObject *parent)
    : QObject(parent)
{
}

void RefreshController::refreshCompleted(bool resetFooterState)
{
    m_header = HeaderState::completed;
    if (resetFooterState)
        m_footer = FooterState::idle;
    tell(resetFooterState ? Outcome::refreshCompletedFooterReset : Outcome::refreshCompleted);
}

void RefreshController::refreshFailed()
{
    m_header = HeaderState::failed;
    tell(Outcome::refreshFailed);
}

void RefreshController::loadComplete()
{
    m_footer = FooterState::idle;
    tell(Outcome::loadComplete);
}

void RefreshController::loadNoData()
{
    m_footer = FooterState::noMore;
    tell(Outcome::loadNoData);
}

void RefreshController::loadFailed()
{
    m_footer = FooterState::failed;
    tell(Outcome::loadFailed);
}

void RefreshController::dispose()
{
    m_disposed = true;
}

void RefreshController::tell(Outcome outcome)
{
    if (!m_disposed)
        Q_EMIT told(outcome);
}

#include "moc_refresh_controller.cpp"
