/*
 * Translates between mediation states and their codes and display texts, using one table for both
 * directions. For example, "391" gives mediated, whose label is 已调解 and whose operation text is
 * 达成调解.
 */
#include "model/entity/mediate_status.h"

#include "model/entity/code_table.h"

#include <array>

namespace {

// Texts of a row: the stage's label, then the step that leads to it.
constexpr std::size_t kMediateLabel = 0;
// Both indexes must follow the order of the two texts inside each row.
constexpr std::size_t kMediateOperation = 1;

// mediated and compromise carry the same texts, so only the code tells them apart. The array size
// is fixed in the type and must be raised when a row is added.
constexpr std::array<codetable::Row<MediateStatus, 2>, 8> mediateRows = { {
    { MediateStatus::pending, "300", { u"待接单", u"待接单" } },
    { MediateStatus::inProgress, "310", { u"调解中", u"调解中" } },
    { MediateStatus::abandon, "370", { u"已退单", u"已退单" } },
    { MediateStatus::noResult, "380", { u"调解未果", u"调解未果" } },
    { MediateStatus::mediated, "391", { u"已调解", u"达成调解" } },
    { MediateStatus::compromise, "392", { u"已调解", u"达成调解" } },
    { MediateStatus::abolished, "398", { u"已作废", u"已作废" } },
    { MediateStatus::litigationIsOver, "399", { u"诉讼完结", u"诉讼完结" } },
} };

} // namespace

// Falls back to pending twice: for no code and for one the table lacks. An unknown "999" thus
// becomes pending, and getMediateStatusCode then gives "300", not the code received.
MediateStatus getMediateStatus(const std::optional<QString> &code)
{
    return code ? codetable::valueOf(mediateRows, QStringView(*code)).value_or(MediateStatus::pending)
                : MediateStatus::pending;
}

QString getMediateStatusCode(std::optional<MediateStatus> status)
{
    return status ? codetable::codeOf(mediateRows, *status) : QString();
}

QString getMediateStatusDescription(std::optional<MediateStatus> status)
{
    return status ? codetable::textOf(mediateRows, *status, kMediateLabel) : QString();
}

// Differs from the description only for mediated and compromise, whose two texts are not the same.
QString getMediateStatusOperateDescription(std::optional<MediateStatus> status)
{
    return status ? codetable::textOf(mediateRows, *status, kMediateOperation) : QString();
}
