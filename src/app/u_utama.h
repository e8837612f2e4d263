// The main window of the program.
#pragma once

#include <QMainWindow>

class Tf_utama : public QMainWindow {
    Q_OBJECT
public:
    explicit Tf_utama(QWidget *parent = nullptr);
};

extern Tf_utama *f_utama;
