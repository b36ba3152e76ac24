#pragma once

#include <QMainWindow>

// The application's one window.
class AppWindow final : public QMainWindow
{
    Q_OBJECT
public:
    explicit AppWindow(QWidget *parent = nullptr);
};
