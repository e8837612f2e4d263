// The branch-code dialog: asks the relay for a short-lived code with which the
// central office verifies its link to this branch workstation, and shows it.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class Tf_utama;

class Tf_verifikasi_link_cabang : public QDialog {
    Q_OBJECT
public:
    explicit Tf_verifikasi_link_cabang(Tf_utama *main_window);

    // How long "Generate Code" waits for the relay's answer (a field, so tests can
    // shorten it).
    int batas_tunggu_ms = 30000;

    QLineEdit *Edit1;
    QLabel *label_status;  // says when no code came in time
    QPushButton *Button1;  // "Generate Code"
    QPushButton *Button2;  // "Keluar"

    void Button1Click();

private:
    Tf_utama *w_;
};

// "Buat kode otorisasi cabang" of the connection log's pop-up menu: the dialog,
// only while the relay link is connected.
void Buatkodeotorisasicabang1Click(Tf_utama *w);
