#pragma once

#include <QWidget>

// Stands in for a page that is not built yet: its title is the route name.
class PlaceholderPage final : public QWidget
{
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString &title, QWidget *parent = nullptr);
};

// The page of a name that the route table does not know.
class UnknownRoutePage final : public QWidget
{
    Q_OBJECT
public:
    explicit UnknownRoutePage(const QString &name, QWidget *parent = nullptr);
};
