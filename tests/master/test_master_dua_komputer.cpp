// Every master editor of the program (its own list of list pages and their editors),
// driven as a person drives it while the save's answer is lost on the way to the
// database server, or while another workstation works on the same rows: a row saved
// again after a lost answer is stored once and never called failed; a stale editor
// never brings back a row deleted elsewhere nor writes over a change made there; of
// two workstations adding one new code at once, the second is refused in words and
// the first one's row stays as it stored it. Every message an editor shows rests whole
// on a 1366x768 screen; its picture is kept beside the test program (screens/).
#include "app/page_grid.h"
#include "base/sql_quote.h"
#include "data/db_login.h"
#include "data/page_registry.h"
#include "data/posting_rules.h"
#include "data/simpan_dokumen.h"
#include "link/cmd_jaga_dokumen.h"
#include "link/cmd_tanda_simpan.h"
#include "link/kata_balasan.h"
#include "master/u_input_barang.h"
#include "support/database_gate.h"
#include "support/komputer_lain.h"
#include "support/logged_in_window.h"
#include "support/modal_driver.h"
#include "support/offscreen_screens.h"
#include "support/pointer_click.h"
#include "support/screen_check.h"
#include "support/visible_texts.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

static const bool screens_ready = use_offscreen_screens({QSize(1366, 768)});

namespace {

// One master page of the program's list: its table, memory table and key column.
struct Halaman {
    QString id, tabel, memtable, kunci;
    // The key as stored for a code typed into the editor (a member's card by its digest).
    QString tersimpan(const QString &diketik) const {
        return kunci == "id_kartu" ? password_digest(diketik) : diketik;
    }
};

class MasterDuaKomputer : public LoggedInWindow {
protected:
    void SetUp() override {
        LoggedInWindow::SetUp();
        // Questions are answered Yes, as a person who means what they pressed: leaving
        // an editor asks first. Every box and panel said is kept in messages.
        answerer.stop();
        QObject::connect(&jawab, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                if (box == dijawab) return;
                dijawab = box;
                simpan_gambar(box, box->text(), screen_check::faults(box));
                messages << box->text();
                QAbstractButton *ya = box->button(QMessageBox::Yes);
                QTimer::singleShot(0, box, [box, ya] { ya ? ya->click() : box->accept(); });
                return;
            }
            for (const QPointer<TVDialog> &v : panel_editor)
                if (v && v->shown() && v->current_panel())
                    if (auto *ok = v->current_panel()->findChild<QPushButton *>("tombol_ya"); ok && ok->isVisible()) {
                        // Read once it has come to rest, as a person reads it.
                        ClickPanel *p = v->current_panel();
                        if (p->y() != v->Top) return;
                        simpan_gambar(p->window(), v->Isi, screen_check::message_panel_faults(p));
                        messages << v->Isi;
                        ok->click();
                        return;
                    }
            answer_pending();
        });
        jawab.start(5);
        ASSERT_TRUE(gate.lead_program());
        start_as("MASTER");
        lain = std::make_unique<KomputerLain>(tdb(), "MASTER");
    }
    void TearDown() override {
        EXPECT_TRUE(panel_salah.isEmpty()) << panel_salah.join("\n").toStdString();
        lain.reset();
        LoggedInWindow::TearDown();
    }

    // The pages whose Tambah and Edit open an editor of a master table, from the
    // program's own list of editors: a master editor added later joins the sweep.
    QList<Halaman> halaman_master() const {
        QList<Halaman> out;
        for (const QString &id : w->buka_editor.keys()) {
            const PageEntry *p = find_page(id);
            if (!p || !tabel_master().contains(post_table_name(p->memtable))) continue;
            out << Halaman{id, post_table_name(p->memtable), p->memtable, kolom_kunci(p->memtable)};
        }
        std::sort(out.begin(), out.end(), [](const Halaman &a, const Halaman &b) { return a.id < b.id; });
        return out;
    }
    void buka(const Halaman &h) {
        halaman_kini = h.id;
        click_menu(h.id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page(h.id) != nullptr; }, 60000)) << h.id.toStdString();
    }
    // Clicks the page's button and works the editor it opens, then closes what is left
    // open with its KELUAR button; the editor's own message panel is answered with OK.
    void di_editor(const QString &tombol, const Halaman &h, const std::function<void(QDialog &)> &kerja) {
        bool jalan = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || qobject_cast<QMessageBox *>(d) || !d->findChild<QLineEdit *>("DBEdit1")) return;
            poll.stop();
            jalan = true;
            kata_terakhir.clear();
            EXPECT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 60000));
            for (TVDialog *v : d->findChildren<TVDialog *>()) panel_editor << v;
            kerja(*d);
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (d->isVisible() && b->text() == "KELUAR [ESC]") click(b);
            EXPECT_TRUE(QTest::qWaitFor([d] { return !d->isVisible(); }, 60000)) << messages.join(" / ").toStdString();
        });
        poll.start();
        click(control<QWidget>(tombol, h.id));
        EXPECT_TRUE(jalan) << h.id.toStdString();
    }
    static void ketik(QDialog &d, const char *nama, const QString &teks) {
        auto *e = d.findChild<QLineEdit *>(nama);
        ASSERT_TRUE(e && e->isEnabled()) << nama;
        type_into(e, teks);
    }
    static void f8(QDialog &d) { QTest::keyClick(d.findChild<QLineEdit *>("DBEdit2"), Qt::Key_F8); }
    // Saved: the editor closed, or (the item editor) stands on a fresh row for the next.
    static bool tersimpan_di_editor(QDialog &d) {
        return !d.isVisible() || d.findChild<QLineEdit *>("DBEdit1")->text().isEmpty();
    }
    int jumlah(const Halaman &h, const QString &kunci) {
        return rows("select 1 from " + h.tabel + " where " + h.kunci + "=" + sql_value(kunci)).size();
    }
    QString nama(const Halaman &h, const QString &kunci) {
        return rows("select nama from " + h.tabel + " where " + h.kunci + "=" + sql_value(kunci)).value(0);
    }
    // Whether the page's list holds the row.
    bool terdaftar(const Halaman &h, const QString &kunci) {
        MemTable *t = view_dataset(h.id);
        for (int r = 0; t && r < t->row_count(); ++r)
            if (t->text(r, t->field_index(h.kunci)) == kunci) return true;
        return false;
    }
    void baca_ulang(const Halaman &h) {
        auto *reload = control<QAction>("menuitemreload_", h.id);
        ASSERT_NE(reload, nullptr);
        reload->trigger();
    }
    // The row as the other workstation's list loads it, ready for its editor.
    PostRow baris_lain(const Halaman &h, const QString &kunci) {
        DbResult r;
        EXPECT_TRUE(lain->conn->query("select * from " + h.tabel + " where " + h.kunci + "=" + sql_value(kunci), r));
        PostRow row{h.memtable, false, {}};
        for (size_t c = 0; c < r.fields.size(); ++c) {
            RowField f;
            f.name = r.fields[c].name;
            if (!r.rows.empty()) f.value = f.original = r.rows[0][c];
            row.fields << f;
        }
        return row;
    }
    // A new row on the other workstation's editor: its code and name, the rest empty.
    PostRow baris_baru_lain(const Halaman &h, const QString &diketik, const QString &nama_baru) {
        DbResult r;
        EXPECT_TRUE(lain->conn->query("select * from " + h.tabel + " limit 0", r));
        PostRow row{h.memtable, true, {}};
        for (const DbField &f : r.fields) row.fields << RowField{f.name, RowFieldKind::Data, {}, {}};
        row.set_text(h.kunci, h.tersimpan(diketik));
        row.set_text("nama", nama_baru);
        if (h.kunci == "id_kartu") row.set_text("no_kartu", diketik);
        return row;
    }

    // A message's picture, and what of it is not read whole.
    void simpan_gambar(QWidget *window, const QString &teks, const QStringList &salah) {
        const QString nama =
            QString("%1_%2_%3")
                .arg(QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name()),
                     halaman_kini)
                .arg(++gambar);
        EXPECT_TRUE(screen_check::save_picture(window, QCoreApplication::applicationDirPath() + "/screens", nama));
        QFile isi(QCoreApplication::applicationDirPath() + "/screens/isi.txt");
        if (isi.open(QIODevice::Append)) isi.write((nama + "\t" + QString(teks).replace('\n', " | ") + "\n").toUtf8());
        for (const QString &x : salah) panel_salah << nama + " (" + teks + "): " + x;
        // A member's card is kept as its digest, which is never shown.
        static const QRegularExpression digest("\\b[0-9a-f]{32}\\b");
        if (teks.contains(digest)) panel_salah << nama + " (" + teks + "): menampilkan digest kartu";
        // Each refusal is said once, not by the request and again by the editor.
        if (teks == kata_terakhir || "Input Data Gagal\n" + kata_terakhir == teks)
            panel_salah << nama + " (" + teks + "): dikatakan dua kali";
        kata_terakhir = teks;
    }

    // A row another workstation stored under lama (a branch's with the balance the server
    // keeps, 125,000; a level's with an employee of it, "KR" and lama), opened from its list
    // on this one, its code changed to baru, its name to nama when given, F8. False when
    // the page's editor does not let a code change.
    bool ganti_kode(const Halaman &h, const QString &lama, const QString &baru, const QString &nama) {
        EXPECT_TRUE(lain->post(baris_baru_lain(h, lama, "SEBELUM DIGANTI")).join(" ").contains(reply::insert_ok));
        if (h.tabel == "cabang") exec("update cabang set saldo_piutang=125000 where kode=" + sql_value(lama));
        if (h.tabel == "level")
            exec("insert into karyawan (kode,nama,level,password) values (" + sql_value("KR" + lama) +
                 ",\"PEGAWAI LEVEL\"," + sql_value(lama) + "," + sql_value(password_digest("")) + ")");
        baca_ulang(h);
        EXPECT_TRUE(QTest::qWaitFor([&] { return terdaftar(h, h.tersimpan(lama)) && !request_pending(); }, 60000));
        click_row(h.id, h.kunci, h.tersimpan(lama));
        messages.clear();
        bool bisa_diganti = false;
        di_editor("bedit_", h, [&](QDialog &d) {
            auto *kode = d.findChild<QLineEdit *>("DBEdit1");
            bisa_diganti = kode->isEnabled() && !kode->isReadOnly();
            if (!bisa_diganti) return;
            ketik(d, "DBEdit1", baru);
            if (!nama.isEmpty()) ketik(d, "DBEdit2", nama);
            f8(d);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !request_pending() && tersimpan_di_editor(d); }, 60000))
                << messages.join(" / ").toStdString();
        });
        return bisa_diganti;
    }

    GateForProgram gate;
    std::unique_ptr<KomputerLain> lain;
    QTimer jawab;
    QPointer<QMessageBox> dijawab;
    QList<QPointer<TVDialog>> panel_editor;
    QStringList panel_salah;
    QString halaman_kini;
    QString kata_terakhir;
    int gambar = 0;
};

// The sweep covers the master editors the program has, every one of them.
TEST_F(MasterDuaKomputer, TheSweepHoldsEveryMasterEditorOfTheProgram) {
    ASSERT_TRUE(screens_ready);
    EXPECT_EQ(w->screen()->size(), QSize(1366, 768));
    QStringList ids;
    for (const Halaman &h : halaman_master()) {
        ids << h.id;
        EXPECT_FALSE(h.kunci.isEmpty()) << h.id.toStdString();
    }
    ids.sort();
    EXPECT_EQ(ids, QStringList({"f_data_barang", "f_data_cabang", "f_data_karyawan", "f_data_kas", "f_data_level",
                                "f_data_member", "f_data_pelanggan", "f_data_supplier"}));
}

// A new row whose save's answer is lost after the server stored it, or before, then
// saved again on the same editor: one row, listed, and the editor never says a stored
// save failed nor that its own code is taken. Left with Esc instead, the editor asks the
// server before it goes and the list shows what is stored.
TEST_F(MasterDuaKomputer, ANewRowWhoseAnswerIsLostIsStoredOnceAndNeverCalledFailed) {
    int n = 0;
    for (const Halaman &h : halaman_master()) {
        buka(h);
        const QByteArray tulis = ("insert into " + h.tabel + " (").toUtf8();
        for (const bool setelah_commit : {true, false})
            for (const bool keluar : {false, true}) {
                const QString kode = "JG" + QString::number(++n);
                SCOPED_TRACE(h.id.toStdString() + (setelah_commit ? ", lost after its commit" : ", lost before it") +
                             (keluar ? ", left with Esc" : ", saved again"));
                di_editor("btambah_", h, [&](QDialog &d) {
                    ketik(d, "DBEdit1", kode);
                    ketik(d, "DBEdit2", "SATU KALI " + kode);
                    messages.clear();
                    ASSERT_TRUE(gate.cut_answers_now(answer_lost(tulis, setelah_commit)));
                    f8(d);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
                    EXPECT_TRUE(d.isVisible());
                    EXPECT_EQ(jumlah(h, h.tersimpan(kode)), setelah_commit ? 1 : 0);
                    ASSERT_TRUE(gate.heal());
                    if (keluar) {
                        QTest::keyClick(d.findChild<QLineEdit *>("DBEdit2"), Qt::Key_Escape);
                        EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 60000));
                    } else {
                        f8(d);
                        EXPECT_TRUE(QTest::qWaitFor([&] { return tersimpan_di_editor(d); }, 60000));
                    }
                });
                // Stored and not known yet is never called failed, and it is told as the
                // row it is, not as a document; a code the save took itself is never
                // called taken.
                if (setelah_commit) {
                    EXPECT_TRUE(messages.contains(as_shown(pesan_simpan_data_belum_diketahui())))
                        << messages.join(" / ").toStdString();
                }
                for (const QString &m : messages) {
                    if (setelah_commit) {
                        EXPECT_FALSE(m.contains("Gagal")) << m.toStdString();
                    }
                    EXPECT_FALSE(m.contains("sudah ada")) << m.toStdString();
                    EXPECT_FALSE(m.contains("okumen")) << m.toStdString();
                }
                // Left after a save the server never committed: not stored, as it was told.
                const bool tersimpan = setelah_commit || !keluar;
                EXPECT_EQ(jumlah(h, h.tersimpan(kode)), tersimpan ? 1 : 0);
                EXPECT_EQ(terdaftar(h, h.tersimpan(kode)), tersimpan);
                if (!tersimpan) {
                    EXPECT_TRUE(messages.contains("Input Data Gagal")) << messages.join(" / ").toStdString();
                }
            }
    }
}

// An editor opened on a row that another workstation then deletes, or changes, is
// refused in words when it saves: the deleted row stays deleted, the other's change
// stays, and the list shows what is stored once the editor is left.
TEST_F(MasterDuaKomputer, AStaleEditorNeverBringsBackADeletedRowNorWritesOverAChange) {
    int n = 0;
    for (const Halaman &h : halaman_master()) {
        buka(h);
        for (const bool dihapus : {true, false}) {
            const QString kode = "JH" + QString::number(++n), kunci = h.tersimpan(kode);
            SCOPED_TRACE(h.id.toStdString() + (dihapus ? ", deleted elsewhere" : ", changed elsewhere"));
            ASSERT_TRUE(lain->post(baris_baru_lain(h, kode, "ASAL")).join(" ").contains(reply::insert_ok));
            baca_ulang(h);
            ASSERT_TRUE(QTest::qWaitFor([&] { return terdaftar(h, kunci); }, 60000));
            click_row(h.id, h.kunci, kunci);
            messages.clear();
            di_editor("bedit_", h, [&](QDialog &d) {
                // The other workstation, from its list as it read it.
                const PostRow di_sana = baris_lain(h, kunci);
                if (dihapus) {
                    ASSERT_TRUE(lain->send(build_delete_request(di_sana).statement).join(" ").contains(reply::delete_ok));
                } else {
                    PostRow ubah = di_sana;
                    ubah.set_text("nama", "DARI LAIN");
                    ASSERT_TRUE(lain->post(ubah).join(" ").contains(reply::all_ok));
                }
                ketik(d, "DBEdit2", "DARI SINI");
                f8(d);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
                EXPECT_TRUE(d.isVisible());
                EXPECT_TRUE(messages.contains("Input Data Gagal\n" + (dihapus ? pesan_baris_dihapus(h.tabel, kunci)
                                                                                : pesan_ubah_ditolak(h.tabel, kunci))))
                    << messages.join(" / ").toStdString();
            });
            EXPECT_EQ(jumlah(h, kunci), dihapus ? 0 : 1);
            if (!dihapus) {
                EXPECT_EQ(nama(h, kunci), "DARI LAIN");
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return terdaftar(h, kunci) == !dihapus; }, 60000));
        }
    }
}

// Two workstations add the same new code at once. This one second: its check of the
// code found it free, and the other stored it before this one's save came; this one
// first: the other's editor had found it free before. Either way the second is refused
// in words and the first one's row is what is stored.
TEST_F(MasterDuaKomputer, TheSameNewCodeAddedOnTwoWorkstationsAtOnceIsStoredOnceAndTheSecondIsToldWhy) {
    int n = 0;
    for (const Halaman &h : halaman_master()) {
        buka(h);
        for (const bool sini_kedua : {true, false}) {
            const QString kode = "JK" + QString::number(++n), kunci = h.tersimpan(kode);
            SCOPED_TRACE(h.id.toStdString() + (sini_kedua ? ", this workstation second" : ", this workstation first"));
            const PostRow di_sana = baris_baru_lain(h, kode, "DARI LAIN");
            messages.clear();
            di_editor("btambah_", h, [&](QDialog &d) {
                ketik(d, "DBEdit1", kode);
                ketik(d, "DBEdit2", "DARI SINI");
                if (!sini_kedua) {
                    f8(d);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return tersimpan_di_editor(d); }, 60000))
                        << messages.join(" / ").toStdString();
                    return;
                }
                // The check of the code reaches the server and finds it free; its answer
                // comes late, and meanwhile the other workstation stores the code.
                auto dicek = std::make_shared<std::atomic<bool>>(false);
                const QByteArray cari = ("where " + h.kunci + "=" + sql_value(kunci)).toUtf8();
                ASSERT_TRUE(gate.delay_answer_now(
                    [dicek, cari](const QByteArray &s) {
                        // The check as the executor sends it, maybe after others in one packet.
                        if (!s.contains("select ") || !s.contains(cari)) return false;
                        *dicek = true;
                        return true;
                    },
                    3000));
                QStringList jawab_lain;
                QTimer tunggu;
                tunggu.setInterval(5);
                QObject::connect(&tunggu, &QTimer::timeout, [&] {
                    if (!*dicek) return;
                    tunggu.stop();
                    jawab_lain = lain->post(di_sana);
                });
                tunggu.start();
                f8(d);
                ASSERT_TRUE(QTest::qWaitFor([&] { return messages.join(" ").contains("sudah ada"); }, 60000));
                ASSERT_TRUE(gate.heal());
                EXPECT_TRUE(jawab_lain.join(" ").contains(reply::insert_ok)) << jawab_lain.join(" ").toStdString();
                EXPECT_TRUE(d.isVisible());
                // The editor's own words of a code taken, said once: not first the
                // server's "stored before", which would read as this person's own save.
                EXPECT_EQ(messages.size(), 1) << messages.join(" / ").toStdString();
                ASSERT_FALSE(messages.isEmpty());
                EXPECT_TRUE(messages.last().contains("sudah ada")) << messages.join(" / ").toStdString();
                for (const QString &m : messages) {
                    EXPECT_FALSE(m.contains("Gagal")) << m.toStdString();
                    EXPECT_FALSE(m.contains("sukses")) << m.toStdString();
                }
            });
            if (!sini_kedua) {
                const QStringList jawab = lain->post(di_sana);
                EXPECT_EQ(kata_penolakan(jawab.join(" ")), alasan_dalam_kata("Duplicate entry '" + kunci + "' for key"))
                    << jawab.join(" ").toStdString();
            }
            EXPECT_EQ(jumlah(h, kunci), 1);
            EXPECT_EQ(nama(h, kunci), sini_kedua ? "DARI LAIN" : "DARI SINI");
        }
    }
}

// An editor that lets a stored row's code be changed, the code changed to one another
// row holds: stored before the edit began, or stored by another workstation just as this
// one's save leaves (after its check found the code free). Either way the save is
// refused in the editor's words, the other row keeps what it holds, and the edited row
// stays under its old code as it was.
TEST_F(MasterDuaKomputer, ACodeChangedToOneAnotherRowHoldsIsRefusedAndNeverWrittenOverIt) {
    int n = 0;
    QStringList disapu;
    for (const Halaman &h : halaman_master()) {
        buka(h);
        for (const bool saat_simpan : {false, true}) {
            const QString lama = "JU" + QString::number(++n), baru = "JV" + QString::number(n);
            SCOPED_TRACE(h.id.toStdString() + (saat_simpan ? ", stored elsewhere as the save leaves"
                                                           : ", stored before the edit"));
            ASSERT_TRUE(lain->post(baris_baru_lain(h, lama, "YANG DIUBAH")).join(" ").contains(reply::insert_ok));
            if (!saat_simpan) {
                ASSERT_TRUE(lain->post(baris_baru_lain(h, baru, "DARI LAIN")).join(" ").contains(reply::insert_ok));
            }
            baca_ulang(h);
            ASSERT_TRUE(QTest::qWaitFor([&] { return terdaftar(h, h.tersimpan(lama)); }, 60000));
            click_row(h.id, h.kunci, h.tersimpan(lama));
            messages.clear();
            bool bisa_diganti = false;
            di_editor("bedit_", h, [&](QDialog &d) {
                auto *kode = d.findChild<QLineEdit *>("DBEdit1");
                bisa_diganti = kode->isEnabled() && !kode->isReadOnly();
                if (!bisa_diganti) return;
                if (saat_simpan) {
                    // The other workstation stores the code the moment this one's write of
                    // it reaches the network, before the server has it.
                    auto sana = std::shared_ptr<Db>(tdb().connect().release());
                    // The edited row is moved to its new code by an update of the row.
                    const QByteArray tulis = ("update " + h.tabel + " set ").toUtf8();
                    const QByteArray isi = sql_value(h.tersimpan(baru)).toUtf8();
                    const QString simpan_sana = "insert into " + h.tabel + " (" + h.kunci + ",nama" +
                                                (h.kunci == "id_kartu" ? ",no_kartu" : "") + ")values(" +
                                                sql_value(h.tersimpan(baru)) + ",\"DARI LAIN\"" +
                                                (h.kunci == "id_kartu" ? "," + sql_value(baru) : "") + ")";
                    auto sekali = std::make_shared<std::atomic<bool>>(false);
                    ASSERT_TRUE(gate.delay_answer_now(
                        [=](const QByteArray &st) {
                            if (st.startsWith(tulis) && st.contains(isi) && !sekali->exchange(true))
                                sana->exec(simpan_sana);
                            return false;
                        },
                        0));
                }
                ketik(d, "DBEdit1", baru);
                ketik(d, "DBEdit2", "DARI SINI");
                f8(d);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
                EXPECT_TRUE(d.isVisible());
                EXPECT_TRUE(messages.last().contains("sudah ada")) << messages.join(" / ").toStdString();
                for (const QString &m : messages) EXPECT_FALSE(m.contains("sukses")) << m.toStdString();
            });
            ASSERT_TRUE(gate.heal());
            if (!bisa_diganti) continue;
            disapu << h.id;
            EXPECT_EQ(jumlah(h, h.tersimpan(baru)), 1);
            EXPECT_EQ(nama(h, h.tersimpan(baru)), "DARI LAIN");
            EXPECT_EQ(nama(h, h.tersimpan(lama)), "YANG DIUBAH");
        }
    }
    // The editors whose code may be changed were all tried.
    EXPECT_FALSE(disapu.isEmpty());
    EXPECT_TRUE(disapu.contains("f_data_level")) << disapu.join(",").toStdString();
}

// An editor that lets a stored row's code be changed, opened from the list, the code
// changed and F8: the row is moved, not copied. The list shows it once, under its new
// code; nothing is left under the old one (an employee is listed and logs in once), the
// balance the server keeps stays with the row, and a level's employees follow it.
TEST_F(MasterDuaKomputer, ACodeChangedOnEditMovesTheRowAndLeavesNothingUnderTheOldCode) {
    int n = 0;
    QStringList disapu;
    for (const Halaman &h : halaman_master()) {
        buka(h);
        const QString lama = "JL" + QString::number(++n), baru = "JM" + QString::number(n);
        SCOPED_TRACE(h.id.toStdString());
        if (!ganti_kode(h, lama, baru, "SUDAH DIGANTI")) continue;
        disapu << h.id;
        for (const QString &m : messages) EXPECT_FALSE(m.contains("Gagal")) << m.toStdString();
        EXPECT_EQ(jumlah(h, h.tersimpan(lama)), 0);
        EXPECT_EQ(jumlah(h, h.tersimpan(baru)), 1);
        EXPECT_EQ(nama(h, h.tersimpan(baru)), "SUDAH DIGANTI");
        if (h.tabel == "cabang")
            EXPECT_EQ(rows("select saldo_piutang from cabang where kode=" + sql_value(baru)), QStringList{"125000.00"});
        if (h.tabel == "level")
            EXPECT_EQ(rows("select level from karyawan where kode=" + sql_value("KR" + lama)), QStringList{baru});
        baca_ulang(h);
        ASSERT_TRUE(QTest::qWaitFor([&] { return terdaftar(h, h.tersimpan(baru)) && !request_pending(); }, 60000));
        EXPECT_FALSE(terdaftar(h, h.tersimpan(lama)));
    }
    // The branch, employee and level editors let the code change; each was tried.
    for (const char *id : {"f_data_cabang", "f_data_karyawan", "f_data_level"})
        EXPECT_TRUE(disapu.contains(id)) << disapu.join(",").toStdString();
}

// A code changed only in its letters' case ("cb1" to "CB1") on an editor that lets the
// code change: saved, not taken for another row's code; one row after, under the new
// spelling, with the balance the server keeps.
TEST_F(MasterDuaKomputer, ACodeChangedOnlyInItsCaseIsOneRowUnderTheNewSpelling) {
    int n = 0;
    QStringList disapu;
    for (const Halaman &h : halaman_master()) {
        buka(h);
        const QString lama = "jc" + QString::number(++n), baru = lama.toUpper();
        SCOPED_TRACE(h.id.toStdString());
        if (!ganti_kode(h, lama, baru, {})) continue;
        disapu << h.id;
        for (const QString &m : messages) EXPECT_FALSE(m.contains("Gagal") || m.contains("sudah ada")) << m.toStdString();
        EXPECT_EQ(rows("select binary " + h.kunci + " from " + h.tabel + " where " + h.kunci + "=" +
                       sql_value(h.tersimpan(lama))),
                  QStringList{h.tersimpan(baru)});
        if (h.tabel == "cabang")
            EXPECT_EQ(rows("select saldo_piutang from cabang where kode=" + sql_value(baru)), QStringList{"125000.00"});
        if (h.tabel == "level")
            EXPECT_EQ(rows("select binary level from karyawan where kode=" + sql_value("KR" + lama)), QStringList{baru});
    }
    for (const char *id : {"f_data_cabang", "f_data_karyawan", "f_data_level"})
        EXPECT_TRUE(disapu.contains(id)) << disapu.join(",").toStdString();
}

}  // namespace

namespace {

// Two workstations enter the same size and colour of one item at once, each after its
// editor found it missing: whichever comes second is refused in words, one row holds it
// and the item's shop stock counts it once.
TEST_F(MasterDuaKomputer, TheSameSizeAndColourEnteredOnTwoWorkstationsAtOnceIsOneRow) {
    const Halaman barang{"f_data_barang", "barang", "tbarang", "kode"};
    exec("insert into ukuran (kode)values(\"JWU\")");
    exec("insert into warna (kode)values(\"JW MERAH\")");
    buka(barang);
    int n = 0;
    for (const bool sini_kedua : {true, false}) {
        SCOPED_TRACE(sini_kedua ? "this workstation second" : "this workstation first");
        const QString kode = "JW" + QString::number(++n);
        ASSERT_TRUE(lain->post(baris_baru_lain(barang, kode, "KAOS")).join(" ").contains(reply::insert_ok));
        // The other workstation's Input, as its editor sends it.
        const QString k = sql_value(kode);
        const QString input_lain =
            "insert into stok_per_ukuran_warna (kode_barang,ukuran,warna,toko,gudang,harga)values(" + k +
            ",\"JWU\",\"JW MERAH\",\"5\",\"0\",\"0\");update barang set toko=(select ifnull(sum(toko),0) from "
            "stok_per_ukuran_warna where kode_barang=" + k + ") where kode=" + k;
        baca_ulang(barang);
        ASSERT_TRUE(QTest::qWaitFor([&] { return terdaftar(barang, kode); }, 60000));
        click_row(barang.id, "kode", kode);
        messages.clear();
        QStringList jawab_lain;
        di_editor("bedit_", barang, [&](QDialog &d) {
            d.findChild<QTabWidget *>("PageControl1")->setCurrentIndex(4);
            auto *cek = d.findChild<QCheckBox *>("DBCheckBox6");
            if (!cek->isChecked()) click(cek);
            choose(d.findChild<QComboBox *>("ukuran_barang"), "JWU");
            choose(d.findChild<QComboBox *>("warna_barang"), "JW MERAH");
            type_into(d.findChild<QLineEdit *>("stok_ukuran_toko"), "7");
            auto dicek = std::make_shared<std::atomic<bool>>(false);
            if (sini_kedua) {
                ASSERT_TRUE(gate.delay_answer_now(
                    [dicek](const QByteArray &s) {
                        if (!s.contains("from stok_per_ukuran_warna where ukuran=")) return false;
                        *dicek = true;
                        return true;
                    },
                    3000));
            }
            QTimer tunggu;
            tunggu.setInterval(5);
            QObject::connect(&tunggu, &QTimer::timeout, [&] {
                if (!*dicek) return;
                tunggu.stop();
                jawab_lain = lain->send(input_lain);
            });
            tunggu.start();
            click(d.findChild<QPushButton *>("Button1"));
            if (sini_kedua) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
                ASSERT_TRUE(gate.heal());
                EXPECT_TRUE(jawab_lain.join(" ").contains(reply::all_ok)) << jawab_lain.join(" ").toStdString();
                EXPECT_TRUE(messages.contains("Ukuran JWU warna JW MERAH sudah diinput untuk barang ini di komputer lain, "
                                              "stoknya tidak diubah.\rPeriksa daftarnya, lalu input lagi untuk "
                                              "mengubahnya"))
                    << messages.join(" / ").toStdString();
            } else {
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return rows("select toko from stok_per_ukuran_warna where kode_barang=" + k).size() == 1; },
                    60000));
            }
        });
        if (!sini_kedua) {
            jawab_lain = lain->send(input_lain);
            EXPECT_EQ(kata_penolakan(jawab_lain.join(" ")),
                      alasan_dalam_kata("Duplicate entry '" + kode + "-JWU-JW MERAH' for key"))
                << jawab_lain.join(" ").toStdString();
        }
        const QString stok = sini_kedua ? "5.00" : "7.00";
        EXPECT_EQ(rows("select toko from stok_per_ukuran_warna where kode_barang=" + k), QStringList{stok});
        EXPECT_EQ(rows("select toko from barang where kode=" + k), QStringList{stok});
    }
}

}  // namespace

namespace {

// The item editor's "+" buttons, each with the lookup list it adds to.
QList<QToolButton *> tombol_tambah(QDialog &d) {
    QList<QToolButton *> out;
    for (QToolButton *b : d.findChildren<QToolButton *>())
        if (b->property("tambah_lookup").isValid()) out << b;
    return out;
}

// The list box beside a "+" button, where the person looks for the value added.
QComboBox *kotak_di_kiri(QToolButton *b) {
    auto *g = qobject_cast<QGridLayout *>(b->parentWidget()->layout());
    if (!g) return nullptr;
    int baris = 0, kolom = 0, rs = 0, cs = 0;
    g->getItemPosition(g->indexOf(b), &baris, &kolom, &rs, &cs);
    QLayoutItem *kiri = kolom > 0 ? g->itemAtPosition(baris, kolom - 1) : nullptr;
    return kiri ? qobject_cast<QComboBox *>(kiri->widget()) : nullptr;
}

// Brings a control of the item editor in front as a person does: a click on its tab,
// and where the size and colour switch governs it, a click on the switch. A tab the
// editor refuses while the units disagree with "Isi" (it says so) is clicked again once
// "Isi" is typed to fit them.
void tampakkan(QDialog &d, QWidget *w) {
    auto *tabs = d.findChild<QTabWidget *>("PageControl1");
    const auto klik_tab = [&](int i) {
        // A tab scrolled out of the bar is brought in with the bar's arrows.
        QTabBar *bar = tabs->tabBar();
        for (int k = 0; k < 20 && under_pointer(bar, bar->tabRect(i).center()) != bar; ++k) {
            auto *panah = bar->findChild<QToolButton *>(
                bar->tabRect(i).center().x() < bar->width() / 2 ? "ScrollLeftButton" : "ScrollRightButton");
            if (!panah || !panah->isVisible()) break;
            click_as_seen(panah, panah->rect().center());
        }
        click_as_seen(bar, bar->tabRect(i).center());
    };
    const auto buka_tab = [&](QWidget *isi) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->widget(i)->isAncestorOf(isi)) continue;
            klik_tab(i);
            if (tabs->currentIndex() != i) {
                MemTable *barang = dm->table("tbarang");
                const bool sama = barang->field_text("satuanbeli") == barang->field_text("satuan");
                LoggedInWindow::type_into(d.findChild<QLineEdit *>("DBEdit4"), sama ? "1" : "2");
                klik_tab(i);
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return tabs->currentIndex() == i; }, 60000));
        }
    };
    buka_tab(w);
    if (w->isVisible() && w->isEnabled()) return;
    auto *cek = d.findChild<QCheckBox *>("DBCheckBox6");
    buka_tab(cek);
    click_as_seen(cek, QPoint(8, cek->height() / 2));
    buka_tab(w);
    EXPECT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
}

// Clicks a "+" button and types the value into the box that asks for it, then Enter.
void tambah_dengan_plus(QToolButton *b, const QString &nilai) {
    bool ditanya = false;
    when_modal_opens([&ditanya, nilai](QWidget *w) {
        auto *tanya = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(tanya, nullptr) << w->metaObject()->className();
        ditanya = true;
        auto *isian = tanya->findChild<QLineEdit *>();
        ASSERT_NE(isian, nullptr);
        QTest::keyClicks(isian, nilai);
        QTest::keyClick(isian, Qt::Key_Return);
    });
    click_as_seen(b, b->rect().center());
    EXPECT_TRUE(ditanya) << b->objectName().toStdString();
}

QStringList seperti_tampil(const QStringList &pesan) {
    QStringList out;
    for (const QString &m : pesan) out << as_shown(m);
    return out;
}

}  // namespace

namespace {

// Every "+" of the item editor (its own list of lookups: one added later joins the
// sweep), its add's answer lost after the server stored the value, or before: told in
// the words of a master save whose answer was lost, never called failed. The same value
// added again once the network is back is stored once, listed beside the button and
// set on the item, never refused as taken.
TEST_F(MasterDuaKomputer, AValueAddedWithPlusWhoseAnswerIsLostIsStoredOnceListedAndChosen) {
    const Halaman barang{"f_data_barang", "barang", "tbarang", "kode"};
    buka(barang);
    const QList<TambahLookup> daftar = daftar_tambah_lookup();
    const auto anggota = [&](QToolButton *b) {
        for (const TambahLookup &l : daftar)
            if (l.nama == b->property("tambah_lookup").toString()) return l;
        ADD_FAILURE() << b->objectName().toStdString() << " adds to no list";
        return TambahLookup{};
    };
    QStringList dicakup;
    int n = 0;
    di_editor("btambah_", barang, [&](QDialog &d) {
        const QList<QToolButton *> tombol = tombol_tambah(d);
        for (QToolButton *b : tombol)
            for (const bool setelah_commit : {true, false}) {
                const TambahLookup l = anggota(b);
                if (l.nama.isEmpty()) continue;
                dicakup << l.nama;
                const QString nilai = "JT" + QString::number(++n);
                SCOPED_TRACE(b->objectName().toStdString() + " (" + l.nama.toStdString() + ")" +
                             (setelah_commit ? ", lost after its commit" : ", lost before it"));
                const QString hitung =
                    "select 1 from " + l.tabel_db + " where " + l.kunci + "=" + sql_value(nilai);
                tampakkan(d, b);
                messages.clear();
                ASSERT_TRUE(gate.cut_answers_now(answer_lost(("insert into " + l.tabel_db + " (").toUtf8(), setelah_commit)));
                tambah_dengan_plus(b, nilai);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
                EXPECT_EQ(rows(hitung).size(), setelah_commit ? 1 : 0);
                // Stored and not known while the network is down, told as data. Lost before
                // its commit, the server could not be asked, or could not be reached again
                // for the add's own rerun: nothing stored, and said so.
                const QString tak_diketahui = as_shown(pesan_simpan_data_belum_diketahui());
                const QStringList tampil = seperti_tampil(messages);
                if (setelah_commit) {
                    EXPECT_EQ(tampil, QStringList{tak_diketahui});
                } else {
                    EXPECT_TRUE(tampil == QStringList{tak_diketahui} ||
                                (tampil.size() == 1 && tampil[0].startsWith(reply::server_tak_terjangkau)))
                        << tampil.join(" / ").toStdString();
                }
                ASSERT_TRUE(gate.heal());
                tambah_dengan_plus(b, nilai);
                EXPECT_EQ(rows(hitung).size(), 1);
                // Listed beside the button, and set on the item: its own box shows it.
                QComboBox *kotak = kotak_di_kiri(b);
                ASSERT_NE(kotak, nullptr);
                EXPECT_TRUE(QTest::qWaitFor([&] { return kotak->findText(nilai) >= 0; }, 60000));
                EXPECT_EQ(dm->table("tbarang")->field_text(l.kolom_barang), nilai);
                for (QToolButton *lain_b : tombol)
                    if (QComboBox *k = kotak_di_kiri(lain_b);
                        anggota(lain_b).nama == l.nama && k && k->objectName().startsWith("DBLookupComboBox")) {
                        EXPECT_EQ(k->currentText(), nilai) << k->objectName().toStdString();
                    }
                // Never failed nor taken.
                for (const QString &m : messages) {
                    EXPECT_FALSE(m.contains("Gagal", Qt::CaseInsensitive)) << m.toStdString();
                    EXPECT_FALSE(m.contains("sudah ada")) << m.toStdString();
                    EXPECT_FALSE(m.contains("okumen")) << m.toStdString();
                }
            }
    });
    // Every list of the program's own has a "+" the sweep went through.
    for (const TambahLookup &l : daftar) EXPECT_TRUE(dicakup.contains(l.nama)) << l.nama.toStdString();
}

// Every "+" of the item editor, its value stored by another workstation after this
// editor read its lists: refused once, in the editor's words, never first as this
// person's own save stored before; one row, and the list offers it to pick.
TEST_F(MasterDuaKomputer, AValueAnotherWorkstationAddedIsRefusedOnceInTheEditorsWords) {
    const Halaman barang{"f_data_barang", "barang", "tbarang", "kode"};
    buka(barang);
    const QList<TambahLookup> daftar = daftar_tambah_lookup();
    int n = 0;
    di_editor("btambah_", barang, [&](QDialog &d) {
        for (QToolButton *b : tombol_tambah(d)) {
            TambahLookup l;
            for (const TambahLookup &x : daftar)
                if (x.nama == b->property("tambah_lookup").toString()) l = x;
            ASSERT_FALSE(l.nama.isEmpty()) << b->objectName().toStdString();
            const QString nilai = "JL" + QString::number(++n);
            SCOPED_TRACE(b->objectName().toStdString() + " (" + l.nama.toStdString() + ")");
            tampakkan(d, b);
            const QString kategori = d.findChild<QComboBox *>("DBLookupComboBox1")->currentText();
            const bool golongan = l.nama == "golongan";
            exec(golongan ? "insert into golongan (kategori,kode)values(" + sql_value(kategori) + "," + sql_value(nilai) + ")"
                          : "insert into " + l.tabel_db + " (" + l.kunci + ")values(" + sql_value(nilai) + ")");
            messages.clear();
            tambah_dengan_plus(b, nilai);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
            QTest::qWait(300);
            ASSERT_EQ(messages.size(), 1) << messages.join(" / ").toStdString();
            EXPECT_TRUE(as_shown(messages[0]).endsWith(
                as_shown(" " + nilai + (golongan && !kategori.isEmpty() ? " untuk kategori " + kategori : QString()) +
                         " sudah ada di database, tidak disimpan dua kali\rPilih dari daftarnya")))
                << messages[0].toStdString();
            EXPECT_EQ(rows("select 1 from " + l.tabel_db + " where " + l.kunci + "=" + sql_value(nilai)).size(), 1);
            QComboBox *kotak = kotak_di_kiri(b);
            ASSERT_NE(kotak, nullptr);
            EXPECT_TRUE(QTest::qWaitFor([&] { return kotak->findText(nilai) >= 0; }, 60000));
        }
    });
}

// Two workstations add the same sub-category of one category at once, each after its
// editor's list showed it missing. This one second: the other stores it the moment
// this one's add reaches the network, before the server has it; this one first: the
// other's add comes after. One row either way; the second is refused in words, and
// this one's list then offers the stored one to pick.
TEST_F(MasterDuaKomputer, TheSameSubCategoryAddedOnTwoWorkstationsAtOnceIsOneRow) {
    const Halaman barang{"f_data_barang", "barang", "tbarang", "kode"};
    exec("insert into kategori (kode)values(\"JG MINUMAN\")");
    buka(barang);
    int n = 0;
    for (const bool sini_kedua : {true, false}) {
        SCOPED_TRACE(sini_kedua ? "this workstation second" : "this workstation first");
        const QString sub = "JG SODA" + QString::number(++n);
        const QString tambah_lain = "insert into golongan (kategori,kode)values(\"JG MINUMAN\"," + sql_value(sub) + ")";
        messages.clear();
        di_editor("btambah_", barang, [&](QDialog &d) {
            auto *kategori = d.findChild<QComboBox *>("DBLookupComboBox1");
            tampakkan(d, kategori);
            pick(kategori, "JG MINUMAN");
            if (sini_kedua) {
                auto sana = std::shared_ptr<Db>(tdb().connect().release());
                const QByteArray tulis = "insert into golongan (";
                const QByteArray isi = sql_value(sub).toUtf8();
                auto sekali = std::make_shared<std::atomic<bool>>(false);
                ASSERT_TRUE(gate.delay_answer_now(
                    [=](const QByteArray &st) {
                        if (st.contains(tulis) && st.contains(isi) && !sekali->exchange(true)) sana->exec(tambah_lain);
                        return false;
                    },
                    0));
            }
            auto *plus = d.findChild<QToolButton *>("SpeedButton12");
            tambah_dengan_plus(plus, sub);
            ASSERT_TRUE(gate.heal());
            auto *daftar_sub = d.findChild<QComboBox *>("DBLookupComboBox2");
            EXPECT_GE(daftar_sub->findText(sub), 0);
            if (sini_kedua) {
                EXPECT_EQ(seperti_tampil(messages),
                          QStringList{as_shown("Sub Kategori " + sub + " untuk kategori JG MINUMAN sudah ada di database, "
                                               "tidak disimpan dua kali\rPilih dari daftarnya")});
            } else {
                EXPECT_EQ(messages, QStringList());
                EXPECT_EQ(daftar_sub->currentText(), sub);
            }
            for (const QString &m : messages) EXPECT_FALSE(m.contains("Gagal", Qt::CaseInsensitive)) << m.toStdString();
        });
        if (!sini_kedua) {
            // The other workstation's add, as its editor sends it.
            const QStringList jawab = lain->send(perintah_tanda_simpan(tanda_simpan_baru()) + ";" + tambah_lain);
            EXPECT_EQ(kata_penolakan(jawab.join(" ")),
                      alasan_dalam_kata("Duplicate entry 'JG MINUMAN-" + sub + "' for key"))
                << jawab.join(" ").toStdString();
        }
        EXPECT_EQ(rows("select kategori from golongan where kode=" + sql_value(sub)), QStringList{"JG MINUMAN"});
    }
}

}  // namespace
