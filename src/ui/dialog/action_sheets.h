#pragma once

#include "ui/widgets/modal_overlay.h"

#include <optional>

class RippleWidget;
class RoundedCard;

// A centred list of texts above a "取消" row; resolves to the index of the
// first entry equal to the tapped text, or none for "取消" and the barrier.
// A reader meets it as a dialog named by what it picks (`name`).
// From the keys: the focus starts on the first entry, ↑/↓ (and Home/End)
// move along the entries and "取消", Enter or Space chooses, Esc closes.
class ActionSheets final : public ModalOverlay
{
    Q_OBJECT
public:
    ActionSheets(QWidget *host, const QString &name, const QStringList &items);

    QList<RippleWidget *> rows() const { return m_rows; }
    RippleWidget *cancelRow() const { return m_cancel; }

protected:
    void layoutContent() override;
    QWidget *firstFocus() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RoundedCard *m_card;
    QList<RippleWidget *> m_rows;
    RippleWidget *m_cancel;
    class QScrollArea *m_scroll;
};

[[nodiscard]] QCoro::Task<std::optional<int>> showCupertinoActionSheets(
    QWidget *host, const QString &name, const QStringList &items);
