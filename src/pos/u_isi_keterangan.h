// The note of a sale, one line or three: the opener fills the lines, shows the
// dialog modally and reads the lines back however it was closed.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class Tf_isi_keterangan : public QDialog {
    Q_OBJECT
public:
    // template_nota: the sales form's receipt template, which decides how many
    // of the three lines a three-line note offers.
    explicit Tf_isi_keterangan(QWidget *parent = nullptr, const QString &template_nota = QString());

    bool keterangan_banyak_baris = false;  // three-line mode, set before showing

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QPushButton *Button1 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    void enter_di(QObject *watched);
    QString template_nota_;
};
