// A small modal box asking for one line of text, optionally digits only (a
// quantity, say). Esc empties the text and closes, so the asker gets "".
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

class Tf_inputbox2 : public QDialog {
    Q_OBJECT
public:
    explicit Tf_inputbox2(QWidget *parent = nullptr);

    bool hanya_angka = false;  // only 0-9, "," and "." may be typed

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
};

// Asks prompt with default_text filled in; the text entered (empty after Esc).
QString input_box(const QString &prompt, const QString &default_text, bool hanya_angka, QWidget *parent = nullptr);
