#include "data/kotak_pesan.h"

#include <QMessageBox>

bool kotak_pesan(QWidget *induk, JenisKotak jenis, const QString &judul, const QString &teks,
                 const std::function<void(QDialog *)> &saat_tampil) {
    QMessageBox::Icon ikon = QMessageBox::Information;
    QMessageBox::StandardButtons tombol = QMessageBox::Ok;
    switch (jenis) {
    case JenisKotak::Polos: ikon = QMessageBox::NoIcon; break;
    case JenisKotak::Info: break;
    case JenisKotak::Peringatan: ikon = QMessageBox::Warning; break;
    case JenisKotak::Salah: ikon = QMessageBox::Critical; break;
    case JenisKotak::Tanya:
        ikon = QMessageBox::Question;
        tombol = QMessageBox::Yes | QMessageBox::No;
        break;
    case JenisKotak::TanyaPeringatan:
        ikon = QMessageBox::Warning;
        tombol = QMessageBox::Yes | QMessageBox::No;
        break;
    }
    QMessageBox box(ikon, judul, teks, tombol, induk);
    if (saat_tampil) saat_tampil(&box);
    const int jawab = box.exec();
    return jawab == QMessageBox::Yes || jawab == QMessageBox::Ok;
}
