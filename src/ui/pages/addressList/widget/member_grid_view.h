#pragma once

#include "model/entity/address_list_item.h"
#include "ui/access/item_button_accessible.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QImage>
#include <QTableView>

#include <functional>

class ItemViewKeys;

// The members of one or more organisations as painted cells of a table
// view, so only the visible cells are drawn however many members there are.
// Two looks: full-width rows with a role badge (an organisation's members),
// or, under each organisation's name, a grid of as many columns as the width
// holds cells of 270 (the member search). Screen readers read each cell as
// the member's name and role. The members take the keys as in any Qt table:
// Tab comes in, the arrows move between the members (headers and empty
// cells are skipped), Enter or Space opens the current one as a click does.
class MemberGridModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Look { rows, grid };
    // One organisation's part: its header text (grid only) and members.
    struct Section
    {
        QString title;
        QList<Emp> members;
    };
    enum Role { kindRole = Qt::UserRole + 1, memberRole };
    enum class Kind { header, member, empty };

    explicit MemberGridModel(Look look, QObject *parent = nullptr);

    Look look() const { return m_look; }
    void setSections(QList<Section> sections);
    const QList<Section> &sections() const { return m_sections; }
    // Re-lays the lines for a number of columns (the grid look).
    void setColumns(int columns);
    int columns() const { return m_columns; }
    // The member of a cell, or null for a header or an empty cell.
    const Emp *memberAt(const QModelIndex &index) const;
    bool isHeaderRow(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Only members take the keys and a click.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The first member's cell, or an invalid index.
    QModelIndex firstMember() const;

    // "超级管理员" for "-1", "管理员" for "0", else none.
    static QString roleLabel(const QString &role);

private:
    struct Line
    {
        int section;
        int first; // first member of the line; -1 for the header
    };
    void relayout();

    Look m_look;
    int m_columns = 1;
    QList<Section> m_sections;
    QList<Line> m_lines;
};

class MemberGridView final : public QTableView, public ItemButtons
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 52;
    static constexpr int kCellWidth = 270;
    static constexpr int kHeaderHeight = 40;

    explicit MemberGridView(MemberGridModel::Look look, QWidget *parent = nullptr);

    MemberGridModel *gridModel() const { return m_model; }
    void setSections(QList<MemberGridModel::Section> sections);
    // Columns for a width: its whole part of 270, at least one.
    static int columnsFor(int width);
    // The height of a member line of the grid at a width.
    static int gridLineHeight(int width, int columns);

    // The avatar of a member, once loaded (the default avatar before).
    QImage avatar(const std::optional<QString> &source);
    void setAvatar(const QString &source, const QImage &image);

    // Whether the current member carries the keys' mark: the focus is here
    // and came from the keys, not the mouse.
    bool marksCurrent() const;

    // No painted buttons: a reader reads the cells through ItemViewAccessible,
    // the current member focused only while the keys are in the grid.
    std::optional<ItemButtons::State> itemButton(const QModelIndex &, int) const override { return std::nullopt; }
    bool isKeyOn(const QModelIndex &, int) const override { return false; }
    void pressItemButton(const QModelIndex &, int) override { }

Q_SIGNALS:
    void memberClicked(const Emp &member, int section);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void applyLayout();
    void open(const QModelIndex &index);

    MemberGridModel *m_model;
    QHash<QString, QImage> m_avatars;
    ItemViewKeys *m_keys;
};
