/*
 * Runs tables of cases over the STOMP frame code: a command with headers to wire bytes, received
 * bytes back to frames, and a client period with a server header to agreed heart-beat intervals.
 * QTest calls the function ending in _data first, then runs its partner once per row, where QFETCH
 * reads the columns by name, so names and types must match on both sides. No state passes between
 * rows.
 */
#include "support/test_main.h"
#include "net/socket/stomp_frame.h"

#include <QTest>

namespace tst_stomp_frame {

using Headers = QList<QPair<QByteArray, QByteArray>>;

namespace {
// The terminator is appended by hand because a QByteArray built from a C string leaves it out:
// nul("bad") is four bytes.
QByteArray nul(const char *text)
{
    return QByteArray(text) + '\0';
}

// Keeps embedded NULs, which the const char * constructor would cut at.
template<qsizetype N> QByteArray bytes(const char (&text)[N])
{
    // N counts the literal's implicit NUL, so one is taken off; a frame's closing NUL must be
    // written out in the text.
    return QByteArray(text, N - 1);
}
} // namespace

class TestStompFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void heartBeat_data();
    void heartBeat();
};

void TestStompFrame::encode_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<Headers>("headers");
    QTest::addColumn<QByteArray>("wire");
    // Only the colon inside the value becomes \c, not the one after the header name. The id grows
    // from five characters to seven, as its newline and its backslash each become two.
    QTest::newRow("subscribe escapes values")
        << QByteArray("SUBSCRIBE") << Headers { { "destination", "/a:b" }, { "id", "x\ny\\z" } }
        << nul("SUBSCRIBE\ndestination:/a\\cb\nid:x\\ny\\\\z\n\n");
    // Here the colon in the value stays as it is, while CR and LF are dropped: left in, they would
    // end the userId line and make evil:yes a header of its own.
    QTest::newRow("connect stays raw but cannot gain a header")
        << QByteArray("CONNECT") << Headers { { "userId", "u:1\r\nevil:yes" }, { "heart-beat", "5000,5000" } }
        << nul("CONNECT\nuserId:u:1evil:yes\nheart-beat:5000,5000\n\n");
}

void TestStompFrame::encode()
{
    QFETCH(QByteArray, command);
    QFETCH(Headers, headers);
    QFETCH(QByteArray, wire);
    StompFrame frame { command, headers, {} };
    QCOMPARE(frame.encode(), wire);
}

void TestStompFrame::decode_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArrayList>("commands");
    QTest::addColumn<Headers>("firstHeaders");
    QTest::addColumn<QByteArray>("firstBody");
    QTest::addColumn<bool>("malformed");

    // The backslash and c in the server value must survive as two characters, where a MESSAGE
    // header turns them into a colon.
    QTest::newRow("connected is raw") << nul("CONNECTED\nversion:1.2\nheart-beat:0,5000\nserver:a\\cb\n\n")
                                      << QByteArrayList { "CONNECTED" }
                                      << Headers { { "version", "1.2" }, { "heart-beat", "0,5000" },
                                             { "server", "a\\cb" } }
                                      << QByteArray() << false;
    QTest::newRow("message unescapes, CRLF lines")
        << nul("MESSAGE\r\nsubscription:sub-0\r\ndestination:/x\\cy\r\n\r\n{\"command\":\"1\"}")
        << QByteArrayList { "MESSAGE" } << Headers { { "subscription", "sub-0" }, { "destination", "/x:y" } }
        << QByteArray("{\"command\":\"1\"}") << false;
    // The length of 3 covers a, NUL and b, and the NUL after them closes the frame. Without the
    // header the body would end at a.
    QTest::newRow("content-length body may hold NUL")
        << bytes("MESSAGE\ncontent-length:3\n\na\0b\0") << QByteArrayList { "MESSAGE" }
        << Headers { { "content-length", "3" } } << QByteArray("a\0b", 3) << false;
    QTest::newRow("heart-beats only") << QByteArray("\n\r\n\n") << QByteArrayList {} << Headers {} << QByteArray()
                                      << false;
    // Only the first frame's headers and body are compared, so for ERROR the row checks the
    // command alone.
    QTest::newRow("two frames after a heart-beat")
        << QByteArray("\n") + nul("RECEIPT\nreceipt-id:1\n\n") + nul("ERROR\n\nboom")
        << QByteArrayList { "RECEIPT", "ERROR" } << Headers { { "receipt-id", "1" } } << QByteArray() << false;
    QTest::newRow("lower-case command") << nul("hello\n\n") << QByteArrayList {} << Headers {} << QByteArray() << true;
    QTest::newRow("no closing NUL") << QByteArray("MESSAGE\n\nbody") << QByteArrayList {} << Headers {} << QByteArray()
                                    << true;
    QTest::newRow("header without colon")
        << nul("MESSAGE\nbroken\n\n") << QByteArrayList {} << Headers {} << QByteArray() << true;
    QTest::newRow("undefined escape") << nul("MESSAGE\na:\\t\n\n") << QByteArrayList {} << Headers {} << QByteArray()
                                      << true;
    // A notice whose length undercounts is refused, not cut at the length.
    QTest::newRow("content-length shorter than the body") << nul("MESSAGE\ncontent-length:2\n\n{\"command\":\"1\"}")
                                                          << QByteArrayList {} << Headers {} << QByteArray() << true;
    // Nine bytes are promised, but only ab and the closing NUL follow.
    QTest::newRow("content-length past the end")
        << nul("MESSAGE\ncontent-length:9\n\nab") << QByteArrayList {} << Headers {} << QByteArray() << true;
    QTest::newRow("good frame kept before a bad one")
        << nul("RECEIPT\nreceipt-id:7\n\n") + nul("bad") << QByteArrayList { "RECEIPT" }
        << Headers { { "receipt-id", "7" } } << QByteArray() << true;
}

void TestStompFrame::decode()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArrayList, commands);
    QFETCH(Headers, firstHeaders);
    QFETCH(QByteArray, firstBody);
    QFETCH(bool, malformed);
    const StompDecoded decoded = decodeStompFrames(message);
    QByteArrayList got;
    for (const StompFrame &frame : decoded.frames)
        got.append(frame.command);
    QCOMPARE(got, commands);
    QCOMPARE(decoded.malformed, malformed);
    // first() needs a non-empty list, and rows that expect no frame have nothing further to
    // compare.
    if (!decoded.frames.isEmpty()) {
        QCOMPARE(decoded.frames.first().headers, firstHeaders);
        QCOMPARE(decoded.frames.first().body, firstBody);
    }
}

void TestStompFrame::heartBeat_data()
{
    QTest::addColumn<int>("client");
    QTest::addColumn<QByteArray>("server");
    QTest::addColumn<int>("outgoing");
    QTest::addColumn<int>("incoming");
    QTest::newRow("same") << 5000 << QByteArray("5000,5000") << 5000 << 5000;
    // Each direction takes the larger period: outgoing is 5000 against the server's second number,
    // 2000, and incoming is 5000 against its first, 10000.
    QTest::newRow("larger wins") << 5000 << QByteArray("10000,2000") << 5000 << 10000;
    // A zero on either side switches that direction off instead of losing to the larger number.
    QTest::newRow("server sends none") << 5000 << QByteArray("0,4000") << 5000 << 0;
    QTest::newRow("server wants none") << 5000 << QByteArray("3000,0") << 0 << 5000;
    QTest::newRow("missing header") << 5000 << QByteArray() << 0 << 0;
    QTest::newRow("unreadable header") << 5000 << QByteArray("x,y") << 0 << 0;
    QTest::newRow("client off") << 0 << QByteArray("5000,5000") << 0 << 0;
}

void TestStompFrame::heartBeat()
{
    QFETCH(int, client);
    QFETCH(QByteArray, server);
    QFETCH(int, outgoing);
    QFETCH(int, incoming);
    // One client period serves as both leading arguments, so a row's two results differ only
    // through the server header.
    const StompHeartBeat beat = negotiateHeartBeat(client, client, server);
    QCOMPARE(beat.outgoingMs, outgoing);
    QCOMPARE(beat.incomingMs, incoming);
}

} // namespace tst_stomp_frame

CHENGXI_TEST(tst_stomp_frame::TestStompFrame);
#include "tst_stomp_frame.moc"
