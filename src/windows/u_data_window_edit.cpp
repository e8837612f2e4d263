// Add, edit and delete on a list page, the period lists of the transaction pages and
// the shipping notice of a sale.
#include "windows/u_data_window.h"

#include "app/flat_panel.h"
#include "app/page_grid.h"
#include "app/u_panel_manager.h"
#include "app/u_utama.h"
#include "app/vdialog.h"
#include "base/number_format.h"
#include "base/program_state.h"
#include "base/sql_quote.h"
#include "base/text_functions.h"
#include "data/dm_functions.h"
#include "data/page_registry.h"
#include "data/run_request.h"
#include "data/simpan_dokumen.h"
#include "data/u_dm.h"
#include "link/cmd_jaga_dokumen.h"
#include "windows/data_window_catalogue.h"
#include "windows/u_dialog_tanggal.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {


const QString kFormMissing = QStringLiteral("Form untuk halaman ini belum tersedia pada program ini");

QString caption_of_sender(QObject *sender) {
    if (auto *a = qobject_cast<QAction *>(sender)) return a->text();
    if (auto *b = qobject_cast<FlatButton *>(sender)) return b->caption();
    return {};
}

// The first field of the current row (the document code of a transaction list).
QString first_field(MemTable *t) {
    return t && t->current_row() >= 0 && t->field_count() > 0 ? t->text(t->current_row(), 0) : QString();
}

// The stored table of a document list whose Edit opens its document by code.
QString tabel_dokumen(const QString &page_id) {
    if (!sales_kind(page_id).isEmpty()) return QStringLiteral("penjualan");
    if (page_id == "f_transaksi_pembelian") return QStringLiteral("pembelian");
    if (page_id == "f_transaksi_pengeluaran") return QStringLiteral("pengeluaran");
    if (page_id == "f_transaksi_mutasi_kas") return QStringLiteral("mutasikas");
    return {};
}

void reload_page(QWidget *page) {
    if (auto *reload = page->findChild<QAction *>("menuitemreload_" + page->objectName())) reload->trigger();
}

// The column a list's rows are known by across a read, or empty.
QString kunci_baris(MemTable *t) {
    for (const char *kolom : {"kode", "id_kartu"})
        if (t && t->field_index(kolom) >= 0) return QString::fromLatin1(kolom);
    return {};
}

void focus_grid(QWidget *page) {
    if (!page) return;
    if (auto *grid = page->findChild<PageGrid *>("dbgrid_" + page->objectName())) {
        grid->setEnabled(true);
        QApplication::processEvents();
        if (grid->isVisible()) grid->setFocus();
    }
}

}  // namespace

void TDataWindow::baca_ulang_daftar(QWidget *page, const QString &kolom, const QString &kunci) {
    // The words the save left in the title bar stay: the read says nothing of its own.
    const QString kata = w_.panel_keterangan->text();
    reload_page(page);
    w_.set_caption(kata);
    // The row the editor worked on stays the current one, so a delete at once is its.
    MemTable *t = view_dataset(page->objectName());
    const int f = t && !kolom.isEmpty() ? t->field_index(kolom) : -1;
    if (f < 0 || kunci.isEmpty()) return;
    for (int r = 0; r < t->row_count(); ++r)
        if (t->text(r, f) == kunci) {
            t->set_current_row(r);
            return;
        }
}

void TDataWindow::buttontambaheditOnClick(QObject *sender) {
    QWidget *page = page_of(sender);
    if (!page) return;
    const QString id = page->objectName();
    const QString mode = caption_of_sender(sender).toUpper().contains("TAMBAH") ? "ins" : "edt";
    if (!authorise_user(view_right_column(id, mode))) return;

    // A document deleted on another workstation since the list was read is not
    // opened as an empty form: the person is told, and the list is read again.
    if (const QString tabel = tabel_dokumen(id); mode == "edt" && !tabel.isEmpty()) {
        const QString code = first_field(view_dataset(id));
        if (!code.isEmpty() && run_command("select kode from " + tabel + " where kode=" + sql_value(code)) &&
            strip_thousand_separators(report_result_value(0)).toInt() == 0) {
            w_.tampilkanpesan(pesan_baris_dihapus(tabel, code), 1);
            reload_page(page);
            return;
        }
    }

    if (halaman_dengan_editor().contains(id)) {
        auto *source = page->findChild<DataSource *>("datasource_" + id);
        MemTable *t = source ? source->dataset() : nullptr;
        if (!t) return;
        // The editor works on the current row, already in the state it is to end.
        if (mode == "ins" || t->row_count() == 0 || !t->edit()) t->insert_row();
        const auto editor = w_.buka_editor.value(id);
        const int simpan_sebelum = dm->jumlah_simpan();
        if (editor) editor(source);
        // An editor that closed without ending the row leaves it unchanged.
        if (t->state() != TableState::Browse) t->cancel();
        // Whatever came of a save the editor sent, the list shows what is stored: a row
        // just added holds every column its delete compares with the stored row, and a
        // document found stored after its answer was lost stays listed though the form
        // let it go. Refused as changed or deleted elsewhere, the same. The row last
        // saved (or else the one that was current) is current again.
        const bool disimpan = dm->jumlah_simpan() != simpan_sebelum;
        if (dm->ambil_baris_basi() || disimpan) {
            QPair<QString, QString> kunci = dm->kunci_simpan_terakhir();
            if (!disimpan) kunci = {kunci_baris(t), kunci_baris(t).isEmpty() ? QString() : t->field_text(kunci_baris(t))};
            baca_ulang_daftar(page, kunci.first, kunci.second);
        }
        if (!editor) w_.VDialog1->show_message_wait(kFormMissing, VmtInformation);
        focus_grid(page);
        if (id == "f_data_barang" && editor) {
            // A saved item may have brought a new category or group.
            run_query("select kode from kategori order by kode", "kategori~golongan^kode");
            for (const char *name : {"tgolongan", "tkategori"}) {
                MemTable *lookup = dm->table(name);
                lookup->close();
                lookup->set_file_name(result_folder + QString(name).mid(1));
                lookup->open();
            }
            if (auto *tree = page->findChild<QTreeWidget *>("TreeView2_" + id)) build_category_tree(tree);
        }
        return;
    }

    if (!halaman_dengan_form_dokumen().contains(id)) return;  // pages without an editor
    bool opened = false;
    const QString kind = sales_kind(id);
    if (!kind.isEmpty()) {
        const QString code = mode == "ins" ? QString() : first_field(view_dataset(id));
        if (w_.buka_tambah_penjualan) {
            w_.buka_tambah_penjualan(kind, code);
            opened = true;
        }
    } else if (id == "f_transaksi_pembelian") {
        const QString code = mode == "ins" ? QString() : first_field(dm->table("tpembelian"));
        if (w_.buka_tambah_pembelian) {
            w_.buka_tambah_pembelian(code, true);
            opened = true;
        }
    } else if (id == "f_transaksi_piutang") {
        // No row is handed over: Edit opens an empty payment as Tambah does.
        if (w_.buka_tambah_hutang) {
            w_.buka_tambah_hutang("PIUTANG");
            opened = true;
        }
    }
    if (!opened) {
        w_.VDialog1->show_message_wait(kFormMissing, VmtInformation);
        return;
    }
    if (auto *reload = page->findChild<QAction *>("menuitemreload_" + id)) reload->trigger();
}

void TDataWindow::buttonhapusOnClick(QObject *sender) {
    QWidget *page = page_of(sender);
    if (!page) return;
    const QString id = page->objectName();
    MemTable *t = view_dataset(id);
    if (!t) {
        w_.VDialog1->show_message_wait("tabel belum diset", VmtInformation);
        return;
    }
    if (!authorise_user(view_right_column(id, "del"))) return;
    const int row = t->current_row();
    const QString text = t->text(row, 0) + "-" + t->text(row, 1);
    if (w_.VDialog1->show_message_wait("Apakah anda yakin ingin menghapus data [" + text + "]??",
                                       VmtConfirmation) == VMrYes) {
        // The data module sends the delete first; the row goes only when the server deleted it.
        if (!t->delete_row()) {
            // Refused as changed or deleted elsewhere: the list shows what is stored now.
            if (dm->ambil_baris_basi()) reload_page(page);
            return;
        }
        // Found done after its answer was lost: the list is read again, as rows may have
        // moved meanwhile, and the title bar still says the delete is done.
        if (simpan_terakhir_ternyata()) {
            const QString kata = w_.panel_keterangan->text();
            reload_page(page);
            w_.set_caption(kata);
        }
    }
    focus_grid(page);
}

// ---- period lists ----

bool TDataWindow::run_period_list(QWidget *page, int kind, const QDate &from, const QDate &to) {
    const QString id = page->objectName();
    const QString user = w_.user();
    const QString statement = period_statement(id, PeriodList(kind), QDate::currentDate(), from, to, user,
                                               akses_transaksi_user_lain);
    if (statement.isEmpty()) return false;
    // Today's and a period's list become the page's statement, with the rights check in
    // front as every page statement has it, so that a long list still pages.
    const bool stored = PeriodList(kind) != PeriodList::Semua;
    const QString request =
        stored ? rights_statement(user, view_open_right(id)) + ";" + statement : statement;
    if (!run_request_paged(request, view_table_name(id), "0", QString::number(baris_per_halaman), 30, true))
        return false;
    const int rows = strip_thousand_separators(report_result_value(stored ? 1 : 0)).toInt();
    if (rows == 0) {
        if (PeriodList(kind) == PeriodList::ByPeriode)
            w_.tampilkanpesan("Maaf, tidak ada yang ditemukan", 1);
        else
            w_.VDialog1->show_message_wait("Tidak ada data", VmtInformation);
        return false;
    }
    MemTable *t = view_dataset(id);
    t->close();
    t->set_file_name(result_folder + view_table_name(id));
    t->open();
    if (stored) {
        update_paging_labels(page);
        if (auto *nomor = page->findChild<QLineEdit *>("editbox_nomor_page_" + id)) nomor->setText("1");
    }
    panel_kerja->set_columns(t, view_columns(id), page->findChild<PageGrid *>("dbgrid_" + id),
                             stored ? request : QString());
    return true;
}

void TDataWindow::tampilkan_hari_ini_click(QObject *sender) {
    if (QWidget *page = page_of(sender)) run_period_list(page, int(PeriodList::HariIni), {}, {});
}

void TDataWindow::tampilkan_semua_click(QObject *sender) {
    if (QWidget *page = page_of(sender)) run_period_list(page, int(PeriodList::Semua), {}, {});
}

void TDataWindow::tampilkan_periode_click(QObject *sender) {
    QWidget *page = page_of(sender);
    if (!page) return;
    auto *dialog = new Tf_dialog_tanggal(&w_);
    dialog->panel_halaman = page;
    dialog->on_ok = [this, dialog](const QDate &from, const QDate &to) {
        return dialog->panel_halaman && tampilkan_periode(dialog->panel_halaman, from, to);
    };
    dialog->exec();
}

bool TDataWindow::tampilkan_periode(QWidget *page, const QDate &from, const QDate &to) {
    return run_period_list(page, int(PeriodList::ByPeriode), from, to);
}

void TDataWindow::kirim_paket_click(QObject *sender) {
    QWidget *page = page_of(sender);
    if (!page) return;
    MemTable *t = view_dataset(page->objectName());
    const QString code = t ? t->field_text("kode") : QString();
    if (!w_.buka_kirim_penjualan) {
        w_.VDialog1->show_message_wait(kFormMissing, VmtInformation);
        return;
    }
    w_.buka_kirim_penjualan(code);
}
