/*
 * Latches cancellation and emits its signal only on the first call.
 */
#include "net/api/cancel_token.h"

void CancelToken::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    Q_EMIT cancelled();
}

#include "moc_cancel_token.cpp"
