// The lists whose Tambah or Edit opens an editor of their own rows, worked as a person
// works them: the page's button clicked, the editor filled and saved with F8, an editor
// that stays for the next row closed as KELUAR does; and a new row for each such list,
// entered through its editor. Mixed into a window fixture (LoggedInWindow or one built
// on it) that holds the rows the documents name (HapusDanLaporanKas::isi_induk).
#pragma once

#include "backoffice/u_input_mutasi_kas.h"
#include "backoffice/u_input_pengeluaran.h"
#include "data/run_request.h"
#include "support/logged_in_window.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

template <class Window>
class EditorHalaman : public Window {
public:
    // Clicks the page's button (Tambah "btambah_" or Edit "bedit_") and runs act on the
    // editor it opens modally; what act leaves open is closed as KELUAR does. False when
    // no editor opened (the button was refused).
    bool di_editor(const QString &button, const QString &page_id, const std::function<void(QDialog &)> &act) {
        bool ran = false;
        QTimer t;
        t.setInterval(10);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || qobject_cast<QMessageBox *>(d) || d->findChild<QLineEdit *>("DBEdit1") == nullptr) return;
            t.stop();
            ran = true;
            EXPECT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 60000));
            act(*d);
            EXPECT_TRUE(QTest::qWaitFor([] { return !request_pending(); }, 60000));
            if (d->isVisible() && d->isEnabled())
                if (QPushButton *keluar = tombol(*d, "KELUAR")) this->click(keluar);
            EXPECT_TRUE(QTest::qWaitFor([d] { return !d->isVisible(); }, 60000))
                << this->messages.join(" / ").toStdString();
        });
        t.start();
        this->click(this->template control<QWidget>(button, page_id));
        return ran;
    }
    static QPushButton *tombol(QDialog &d, const QString &awal) {
        for (QPushButton *b : d.findChildren<QPushButton *>())
            if (b->text().startsWith(awal) && b->isVisible()) return b;
        return nullptr;
    }
};

// A new row of a list: its table and key column, and how it is entered (the editor
// filled, F8; returns the key the row is stored under).
struct BarisBaru {
    QString table, key;
    std::function<QString(QDialog &)> isi;
};

// A new row for every list whose editor enters its own rows, by page: master rows under
// codes ending in akhiran (a member under card kartu) named nama, an expense of 6,000
// from KP and a transfer of 5,000 from KP to BANK.
inline QMap<QString, BarisBaru> baris_baru_per_halaman(const QString &akhiran, const QString &kartu,
                                                       const QString &nama) {
    const auto master = [&nama](const QString &table, const QString &code, const QString &key = "kode") {
        return BarisBaru{table, key, [code, key, nama](QDialog &d) {
                             LoggedInWindow::type_into(d.findChild<QLineEdit *>("DBEdit1"), code);
                             LoggedInWindow::type_into(d.findChild<QLineEdit *>("DBEdit2"), nama);
                             QTest::keyClick(d.findChild<QLineEdit *>("DBEdit2"), Qt::Key_F8);
                             return key == "id_kartu" ? QString::fromLatin1(
                                                            QCryptographicHash::hash(code.toLatin1(),
                                                                                     QCryptographicHash::Md5)
                                                                .toHex())
                                                      : code;
                         }};
    };
    return {
        {"f_data_barang", master("barang", "BRG" + akhiran)},
        {"f_data_pelanggan", master("pelanggan", "PLG" + akhiran)},
        {"f_data_member", master("member", kartu, "id_kartu")},
        {"f_data_cabang", master("cabang", "CB" + akhiran)},
        {"f_data_supplier", master("supplier", "SP" + akhiran)},
        {"f_data_karyawan", master("karyawan", "KR" + akhiran)},
        {"f_data_level", master("level", "LV" + akhiran)},
        {"f_data_kas", master("kas", "KS" + akhiran)},
        {"f_transaksi_pengeluaran",
         {"pengeluaran", "kode",
          [](QDialog &d) {
              auto &f = dynamic_cast<Tf_input_pengeluaran &>(d);
              LoggedInWindow::pick(f.DBLookupComboBox1, "Listrik");
              LoggedInWindow::pick(f.ekode_kas, "KP");
              LoggedInWindow::type_into(f.DBEdit3, "6000");
              QTest::keyClick(f.DBEdit3, Qt::Key_F8);
              return f.DBEdit1->text();
          }}},
        {"f_transaksi_mutasi_kas",
         {"mutasikas", "kode",
          [](QDialog &d) {
              auto &f = dynamic_cast<Tf_input_mutasi_kas &>(d);
              LoggedInWindow::pick(f.DBLookupComboBox1, "KP");
              LoggedInWindow::pick(f.DBLookupComboBox2, "BANK");
              LoggedInWindow::type_into(f.DBEdit3, "5000");
              QTest::keyClick(f.DBEdit3, Qt::Key_F8);
              return f.DBEdit1->text();
          }}},
    };
}
