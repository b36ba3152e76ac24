#pragma once

#include <QString>

#include <optional>

// The states of a mediation case.
enum class MediateStatus { pending, inProgress, abandon, noResult, mediated, compromise, abolished, litigationIsOver };

// Any other text, and none, give pending.
MediateStatus getMediateStatus(const std::optional<QString> &code);
// The empty text for none (as are both labels).
QString getMediateStatusCode(std::optional<MediateStatus> status);
QString getMediateStatusDescription(std::optional<MediateStatus> status);
QString getMediateStatusOperateDescription(std::optional<MediateStatus> status);
