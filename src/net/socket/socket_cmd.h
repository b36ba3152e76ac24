#pragma once

#include <QString>

// The commands that the notice channel hands on.
enum class SocketCmd {
    joinOrgan, // "1020202": the user's organisations changed
    offline, // "1010101": the account signed in on another device
    unknown, // anything else
};

// Exact comparison of the notice's "command" text.
SocketCmd covertSocketCmd(const QString &command);
