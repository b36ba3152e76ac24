#include "model/entity/mediate_status.h"

#include <array>
#include <string_view>

namespace {

struct MediateRow
{
    MediateStatus status;
    std::string_view code;
    std::u16string_view description;
    std::u16string_view operation;
};

constexpr std::array<MediateRow, 8> mediateRows = { {
    { MediateStatus::pending, "300", u"待接单", u"待接单" },
    { MediateStatus::inProgress, "310", u"调解中", u"调解中" },
    { MediateStatus::abandon, "370", u"已退单", u"已退单" },
    { MediateStatus::noResult, "380", u"调解未果", u"调解未果" },
    { MediateStatus::mediated, "391", u"已调解", u"达成调解" },
    { MediateStatus::compromise, "392", u"已调解", u"达成调解" },
    { MediateStatus::abolished, "398", u"已作废", u"已作废" },
    { MediateStatus::litigationIsOver, "399", u"诉讼完结", u"诉讼完结" },
} };

const MediateRow *mediateRowOf(std::optional<MediateStatus> status)
{
    if (!status)
        return nullptr;
    for (const auto &row : mediateRows) {
        if (row.status == *status)
            return &row;
    }
    return nullptr;
}

QString mediateText(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

} // namespace

MediateStatus getMediateStatus(const std::optional<QString> &code)
{
    if (code) {
        for (const auto &row : mediateRows) {
            if (*code == QLatin1StringView(row.code.data(), qsizetype(row.code.size())))
                return row.status;
        }
    }
    return MediateStatus::pending;
}

QString getMediateStatusCode(std::optional<MediateStatus> status)
{
    const MediateRow *row = mediateRowOf(status);
    return row ? QString::fromLatin1(row->code.data(), qsizetype(row->code.size())) : QString();
}

QString getMediateStatusDescription(std::optional<MediateStatus> status)
{
    const MediateRow *row = mediateRowOf(status);
    return row ? mediateText(row->description) : QString();
}

QString getMediateStatusOperateDescription(std::optional<MediateStatus> status)
{
    const MediateRow *row = mediateRowOf(status);
    return row ? mediateText(row->operation) : QString();
}
