#pragma once

#include "ui/widgets/modal_overlay.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>

class CompanySelectModel;
class RoundedCard;
class QScrollArea;
class QVBoxLayout;

// Where the organisation menu's top right corner goes: distances from the
// top and the right edge of the context's window.
struct CompanyMenuPosition
{
    int top = 70;
    int right = 20;
};

// One organisation of the menu: its name on a 48 px row. A reader meets it
// as a menu entry, selected when it is the selected organisation, whose one
// action is the click.
class CompanyMenuEntry final : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int kHeight = 48;

    CompanyMenuEntry(const QString &name, bool selected, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
};

// The organisation menu as a layer over the window, for the mouse, the
// keyboard and a reader alike: a dialog holding one entry per organisation,
// its top right corner at the position, on a clear barrier. The focus starts
// on the selected organisation; ↑/↓ (and Home/End) move along the entries,
// Enter or Space picks one, Esc or a click beside it closes it; the focus
// then goes back to what opened it.
class CompanyMenu final : public ModalOverlay
{
    Q_OBJECT
public:
    CompanyMenu(QWidget *window, const QStringList &names, int selected, CompanyMenuPosition position);

    QList<CompanyMenuEntry *> entries() const { return m_entries; }
    RoundedCard *card() const { return m_card; }

signals:
    // An entry was picked; told before the menu ends and the focus goes
    // back, so what opened it already shows the pick when a reader hears of it.
    void picked(int index);

protected:
    void layoutContent() override;
    QWidget *firstFocus() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RoundedCard *m_card;
    QScrollArea *m_scroll;
    QList<CompanyMenuEntry *> m_entries;
    CompanyMenuPosition m_position;
};

// The organisation menu of the home and case tabs.
class CompanySelectDialog
{
public:
    // Reloads the model's organisations without waiting, then offers the ones
    // known now in the menu; a pick becomes the selected organisation. A pick
    // of another organisation that would close typed input the person has
    // not sent first asks whether to throw it away: 否 changes nothing.
    // Ends when the menu (and the question) has closed, at once when no
    // organisation is known.
    [[nodiscard]] static QCoro::Task<void> show(
        QWidget *context, CompanySelectModel *model, CompanyMenuPosition position = {});
};
