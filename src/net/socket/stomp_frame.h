#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// One STOMP 1.2 frame: a command, ordered headers and a body.
struct StompFrame
{
    QByteArray command;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name (STOMP 1.2: a repeated header's first
    // value counts); empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;

    // The frame on the wire, ending in NUL. Header values are escaped except
    // in CONNECT and CONNECTED, which STOMP 1.2 leaves raw; there CR, LF and
    // NUL are removed so that no value can add a header.
    QByteArray encode() const;
};

// The frames of one web-socket message. Heart-beats (bare EOLs) give no frame.
// Reading stops at the first malformed frame: the frames before it are kept
// and `malformed` is set.
struct StompDecoded
{
    QList<StompFrame> frames;
    bool malformed = false;
};

StompDecoded decodeStompFrames(const QByteArray &message);

// The heart-beat intervals in use after CONNECTED, per STOMP 1.2: 0 where
// either side announced 0, else the larger of the two announced values.
struct StompHeartBeat
{
    int outgoingMs = 0;
    int incomingMs = 0;
};

// `serverHeader` is the CONNECTED frame's "heart-beat" value ("sx,sy"); a
// missing or unreadable value means no heart-beats from the server.
StompHeartBeat negotiateHeartBeat(int clientOutgoingMs, int clientIncomingMs, const QByteArray &serverHeader);
