/*
 * Turns STOMP frames into bytes and back, and works out the heart-beat intervals both sides can
 * use. Decoding walks one position through a whole web-socket message: line ends between frames
 * are skipped, then command, headers and body are read and the position moves past the closing
 * NUL. Helpers that can fail return an empty optional, which ends the walk. Nothing is kept
 * between calls, so a frame has to arrive complete in one message.
 */
#include "net/socket/stomp_frame.h"

#include <algorithm>
#include <optional>

namespace {

// encode and readFrame must share this test: escaping on one side only would change values holding
// a backslash or colon.
bool isRawCommand(const QByteArray &command)
{
    return command == "CONNECT" || command == "CONNECTED";
}

// Works character by character, so a backslash added here is not escaped again: a:b becomes a\cb,
// and a lone backslash becomes two.
QByteArray escapeValue(const QByteArray &value)
{
    QByteArray out;
    out.reserve(value.size());
    for (const char c : value) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case ':':
            out += "\\c";
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray stripLineBreaks(QByteArray value)
{
    value.removeIf([](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    return value;
}

std::optional<QByteArray> unescapeValue(const QByteArray &value)
{
    QByteArray out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= value.size())
            return std::nullopt;
        switch (value.at(i)) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 'c':
            out += ':';
            break;
        default:
            // STOMP 1.2 makes any other escape a protocol error.
            return std::nullopt;
        }
    }
    return out;
}

// Reads one line ending in LF (an optional CR before it is dropped).
std::optional<QByteArray> readLine(const QByteArray &data, qsizetype &pos)
{
    const qsizetype end = data.indexOf('\n', pos);
    if (end < 0)
        return std::nullopt;
    QByteArray line = data.mid(pos, end - pos);
    if (line.endsWith('\r'))
        line.chop(1);
    pos = end + 1;
    return line;
}

bool isCommandText(const QByteArray &command)
{
    return !command.isEmpty()
        && std::all_of(command.begin(), command.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// On success pos stands just after the frame's NUL; on failure it may be left inside the frame, so
// the caller cannot go on from there.
std::optional<StompFrame> readFrame(const QByteArray &data, qsizetype &pos)
{
    StompFrame frame;
    const auto command = readLine(data, pos);
    if (!command || !isCommandText(*command))
        return std::nullopt;
    frame.command = *command;
    const bool raw = isRawCommand(frame.command);
    for (;;) {
        const auto line = readLine(data, pos);
        if (!line)
            return std::nullopt;
        if (line->isEmpty())
            break;
        // Only the first colon splits, so a raw value may hold more of them. A line without one,
        // or with an empty name (colon at 0), makes the frame malformed.
        const qsizetype colon = line->indexOf(':');
        if (colon <= 0)
            return std::nullopt;
        QByteArray name = line->left(colon);
        QByteArray value = line->mid(colon + 1);
        // Unescaped after the split, so an escaped colon is not taken for the separator: a\cb:x
        // gives the name a:b and the value x.
        if (!raw) {
            const auto plainName = unescapeValue(name);
            const auto plainValue = unescapeValue(value);
            if (!plainName || !plainValue)
                return std::nullopt;
            name = *plainName;
            value = *plainValue;
        }
        frame.headers.append({ name, value });
    }
    qsizetype bodyEnd = -1;
    // A stated length lets the body hold NUL bytes. It is compared with what is left, not added to
    // pos first, so a huge number cannot overflow. With 5 bytes left, 4 is the longest body that
    // fits, as the fifth must be the NUL.
    if (frame.hasHeader("content-length")) {
        bool ok = false;
        const qlonglong length = frame.header("content-length").toLongLong(&ok);
        if (!ok || length < 0 || length > data.size() - pos)
            return std::nullopt;
        bodyEnd = pos + length;
        if (bodyEnd >= data.size() || data.at(bodyEnd) != '\0')
            return std::nullopt;
    } else {
        bodyEnd = data.indexOf('\0', pos);
        if (bodyEnd < 0)
            return std::nullopt;
    }
    frame.body = data.mid(pos, bodyEnd - pos);
    pos = bodyEnd + 1;
    return frame;
}

// A CR without an LF after it is not skipped; readFrame then rejects it as part of the command.
void skipLineEnds(const QByteArray &data, qsizetype &pos)
{
    while (pos < data.size()) {
        if (data.at(pos) == '\n')
            ++pos;
        else if (data.at(pos) == '\r' && pos + 1 < data.size() && data.at(pos + 1) == '\n')
            pos += 2;
        else
            break;
    }
}

int announced(const QList<QByteArray> &parts, int index)
{
    bool ok = false;
    const int value = parts.value(index).trimmed().toInt(&ok);
    return ok && value > 0 ? value : 0;
}

} // namespace

QByteArray StompFrame::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key == name)
            return value;
    }
    return {};
}

bool StompFrame::hasHeader(const QByteArray &name) const
{
    return std::any_of(headers.begin(), headers.end(), [&name](const auto &entry) { return entry.first == name; });
}

// The body is copied unchanged and no content-length is added, so a body with a NUL inside needs
// that header in `headers`, or the decoder stops at the first NUL.
QByteArray StompFrame::encode() const
{
    const bool raw = isRawCommand(command);
    QByteArray out = command + '\n';
    for (const auto &[name, value] : headers) {
        out += raw ? stripLineBreaks(name) : escapeValue(name);
        out += ':';
        out += raw ? stripLineBreaks(value) : escapeValue(value);
        out += '\n';
    }
    out += '\n';
    out += body;
    out += '\0';
    return out;
}

StompDecoded decodeStompFrames(const QByteArray &message)
{
    StompDecoded decoded;
    qsizetype pos = 0;
    for (;;) {
        skipLineEnds(message, pos);
        if (pos >= message.size())
            break;
        auto frame = readFrame(message, pos);
        if (!frame) {
            decoded.malformed = true;
            break;
        }
        decoded.frames.append(std::move(*frame));
    }
    return decoded;
}

// Each direction pairs one side's sending with the other's receiving. With 5000 and 5000 here and
// "10000,0" from the server, incomingMs is 10000 and outgoingMs is 0.
StompHeartBeat negotiateHeartBeat(int clientOutgoingMs, int clientIncomingMs, const QByteArray &serverHeader)
{
    const QList<QByteArray> parts = serverHeader.split(',');
    const int serverOutgoing = parts.size() == 2 ? announced(parts, 0) : 0;
    const int serverIncoming = parts.size() == 2 ? announced(parts, 1) : 0;
    StompHeartBeat beat;
    if (clientOutgoingMs > 0 && serverIncoming > 0)
        beat.outgoingMs = std::max(clientOutgoingMs, serverIncoming);
    if (clientIncomingMs > 0 && serverOutgoing > 0)
        beat.incomingMs = std::max(clientIncomingMs, serverOutgoing);
    return beat;
}
