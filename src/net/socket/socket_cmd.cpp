/*
 * Maps a notice's command text to a SocketCmd; unmatched text becomes unknown.
 */
#include "net/socket/socket_cmd.h"

SocketCmd covertSocketCmd(const QString &command)
{
    if (command == u"1020202")
        return SocketCmd::joinOrgan;
    if (command == u"1010101")
        return SocketCmd::offline;
    return SocketCmd::unknown;
}
