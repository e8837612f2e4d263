#include "data/simpan_dokumen.h"

#include "data/posting_rules.h"
#include "data/run_request.h"
#include "link/cmd_tanda_simpan.h"
#include "link/request_line.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

namespace {

// Marks a form gave or was given, by the form and the document's key on it.
QHash<QWidget *, QHash<QString, QString>> &tanda_form() {
    static QHash<QWidget *, QHash<QString, QString>> m;
    return m;
}
// What was sent under each mark whose fate is open: the stored version is one of them.
QHash<QString, QStringList> &versi_terkirim() {
    static QHash<QString, QStringList> m;
    return m;
}
// Marks under which a master row was sent: what they save is told as data.
QSet<QString> &tanda_master() {
    static QSet<QString> s;
    return s;
}
// Marks asked and found not stored: the server refuses them from then on.
QSet<QString> &tanda_dilepas() {
    static QSet<QString> s;
    return s;
}
// Marks found stored in an earlier version than the form holds, and told so: leaving
// the form has nothing left to ask or say of them.
QSet<QString> &tanda_berbeda() {
    static QSet<QString> s;
    return s;
}

HasilSimpan hasil_ = HasilSimpan::tersimpan;
bool ternyata_ = false;
bool sudah_dicoba_ = false;
QString kata_;

QString tabel_sesudah(const QString &s, qsizetype from) {
    static const QRegularExpression name(QStringLiteral("^\\s*`?([A-Za-z0-9_]+)"));
    const QRegularExpressionMatch m = name.match(s.mid(from));
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

// The table an INSERT or REPLACE writes, in lower case; empty for another statement.
QString tabel_tulis(const QString &statement) {
    const QString lower = statement.trimmed().toLower();
    static const QRegularExpression tulis(QStringLiteral("^(insert|replace)\\s+(ignore\\s+)?into\\s"));
    const QRegularExpressionMatch m = tulis.match(lower);
    return m.hasMatch() ? tabel_sesudah(lower, m.capturedLength()) : QString();
}

bool menyimpan(const QString &statement);

// The statements write a master row (an item, a customer, a cash account...). A row
// whose code was changed is moved by an update under its old code; a document's batch,
// which moves balances of master rows, is no master row's.
bool menulis_master(const QString &statements) {
    static const QRegularExpression ubah(QStringLiteral("^\\s*update\\s+`?([A-Za-z0-9_]+)`?\\s+set\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    bool dipindah = false, dokumen = false;
    for (const QString &s : split_statements(statements)) {
        if (tabel_master().contains(tabel_tulis(s))) return true;
        dokumen = dokumen || menyimpan(s);
        if (const QRegularExpressionMatch m = ubah.match(s);
            m.hasMatch() && tabel_master().contains(m.captured(1).toLower()))
            dipindah = true;
    }
    return dipindah && !dokumen;
}

bool menyimpan(const QString &statement) {
    const QString s = statement.trimmed();
    const QString lower = s.toLower();
    if (const QString tabel = tabel_tulis(s); !tabel.isEmpty()) return tabel_dokumen().contains(tabel);
    // "update <table> set <balance>=<balance> + ..." and its like: a relative move.
    static const QRegularExpression geser(
        QStringLiteral("^update\\s+`?\\w+`?\\s+set\\s+(.*)$"), QRegularExpression::DotMatchesEverythingOption);
    if (const QRegularExpressionMatch m = geser.match(lower); m.hasMatch()) {
        static const QRegularExpression kolom(QStringLiteral("`?(\\w+)`?\\s*=\\s*`?(\\w+)`?\\s*[-+]"));
        for (auto it = kolom.globalMatch(m.captured(1)); it.hasNext();) {
            const QRegularExpressionMatch k = it.next();
            if (k.captured(1) == k.captured(2) && is_saldo_server(k.captured(1))) return true;
        }
    }
    return false;
}

void lepas(const SimpanBertanda &s) {
    versi_terkirim().remove(s.tanda);
    if (s.form && tanda_form().contains(s.form)) {
        QHash<QString, QString> &m = tanda_form()[s.form];
        if (m.value(s.kunci) == s.tanda) m.remove(s.kunci);
    }
}

// Every try sent under the mark held what this one holds.
bool sama(const SimpanBertanda &s) {
    for (const QString &v : versi_terkirim().value(s.tanda))
        if (v != s.isi) return false;
    return true;
}

}  // namespace

bool menyimpan_dokumen(const QString &statements) {
    for (const QString &s : split_statements(statements))
        if (menyimpan(s)) return true;
    return false;
}

QString TandaSimpan::perintah() {
    if (tanda_.isEmpty() || tanda_dilepas().contains(tanda_)) tanda_ = tanda_simpan_baru();
    return perintah_tanda_simpan(tanda_) + ";";
}

QString TandaSimpan::perintah_data() {
    const QString p = perintah();
    tanda_master() << tanda_;
    return p;
}

HasilSimpan TandaSimpan::setelah_gagal(QWidget *) const { return hasil_; }

namespace {

// A save under this mark went out and its answer is not settled yet.
bool tanda_terbuka(const QString &tanda) {
    return !tanda.isEmpty() && !tanda_dilepas().contains(tanda) && !versi_terkirim().value(tanda).isEmpty();
}

HasilSimpan tanya_tanda(const QString &tanda, QWidget *lock_control) {
    const bool dijawab = run_command_ctl(perintah_tanya_tanda_simpan(tanda), lock_control);
    const QString jawab = dijawab ? custom_select_value : QString();
    custom_select_value.clear();
    if (jawab == jawaban_tanda(reply::sudah_ada, tanda)) return HasilSimpan::tersimpan;
    if (jawab != jawaban_tanda(reply::belum_ada, tanda)) return HasilSimpan::belum_diketahui;
    // The server refuses the mark from now on, should the lost try still arrive.
    tanda_dilepas() << tanda;
    versi_terkirim().remove(tanda);
    return HasilSimpan::tidak_tersimpan;
}

}  // namespace

bool TandaSimpan::terbuka() const { return tanda_terbuka(tanda_); }

HasilSimpan TandaSimpan::tanya(QWidget *lock_control) { return tanya_tanda(tanda_, lock_control); }

bool simpan_form_terbuka(QWidget *form) {
    const QString tanda = tanda_form().value(form).value(QString());
    return tanda_terbuka(tanda) && !tanda_berbeda().contains(tanda);
}

HasilSimpan tanya_simpan_form(QWidget *form) {
    const QString tanda = tanda_form().value(form).value(QString());
    if (tanda.isEmpty()) return HasilSimpan::tidak_tersimpan;
    return tanya_tanda(tanda, form);
}

namespace {

bool boleh_tutup(HasilSimpan h, const std::function<void()> &lagi, const std::function<void(HasilSimpan)> &katakan) {
    if (h == HasilSimpan::tersimpan) {
        lagi();
        return true;
    }
    katakan(h);
    return h == HasilSimpan::tidak_tersimpan;
}

std::function<void(HasilSimpan)> kata_dokumen(const std::function<void(const QString &)> &katakan,
                                              const QString &tanda = QString()) {
    const bool master = !tanda.isEmpty() && tanda_master().contains(tanda);
    return [katakan, master](HasilSimpan h) {
        katakan(h == HasilSimpan::tidak_tersimpan ? pesan_simpan_tidak_tersimpan()
                : master                          ? pesan_simpan_data_belum_diketahui()
                                                  : pesan_simpan_belum_diketahui("dokumen ini"));
    };
}

}  // namespace

bool boleh_tutup_form(QWidget *form, const std::function<void()> &lagi,
                      const std::function<void(const QString &)> &katakan) {
    return !simpan_form_terbuka(form) || boleh_tutup(tanya_simpan_form(form), lagi, kata_dokumen(katakan));
}

bool boleh_tutup_form(TandaSimpan &tanda, QWidget *form, const std::function<void()> &lagi,
                      const std::function<void(const QString &)> &katakan) {
    return boleh_tutup_form(tanda, form, lagi, kata_dokumen(katakan, tanda.tanda()));
}

bool boleh_tutup_form(TandaSimpan &tanda, QWidget *form, const std::function<void()> &lagi,
                      const std::function<void(HasilSimpan)> &katakan) {
    // A stored earlier version the person was told of is settled: asked again, it would
    // only be told again.
    return !tanda.terbuka() || tanda_berbeda().contains(tanda.tanda()) ||
           boleh_tutup(tanda.tanya(form), lagi, katakan);
}

SimpanBertanda mulai_simpan(const QString &statements, QWidget *lock_control) {
    SimpanBertanda s;
    s.hapus = is_list_delete(statements);
    const QString awal = statements.trimmed();
    const bool bertanda = awal.startsWith(tanda_words::simpan);
    const qsizetype akhir = bertanda ? awal.indexOf(';') : -1;
    const QString tanda_diberi =
        bertanda ? awal.mid(tanda_words::simpan.size(), akhir < 0 ? -1 : akhir - tanda_words::simpan.size()).trimmed()
                 : QString();
    // A master row's save goes under the mark its editor gave it, as does a row of data
    // its form marked as such.
    const bool master = bertanda && (menulis_master(statements) || tanda_master().contains(tanda_diberi));
    if (!s.hapus && !master && !menyimpan_dokumen(statements)) return s;
    s.aktif = true;
    s.master = master;
    if (bertanda) {
        // The form keeps its own mark.
        s.tanda = tanda_diberi;
        s.isi = akhir < 0 ? QString() : awal.mid(akhir + 1);
        s.statements = statements;
    } else {
        // A modal form holds one document at a time; on the main window itself each
        // document is known by its statements.
        // A list's delete is known by what it sends: the row as the list showed it.
        QWidget *form = s.hapus ? nullptr : QApplication::activeModalWidget();
        s.kunci = form ? QString() : statements;
        if (!form) form = lock_control ? lock_control->window() : nullptr;
        s.form = form;
        if (form && !tanda_form().contains(form))
            QObject::connect(form, &QObject::destroyed, [form] { tanda_form().remove(form); });
        QString &tanda = tanda_form()[form][s.kunci];
        if (tanda.isEmpty() || tanda_dilepas().contains(tanda)) tanda = tanda_simpan_baru();
        s.tanda = tanda;
        s.isi = statements;
        s.statements = perintah_tanda_simpan(tanda) + ";" + statements;
    }
    if (master) tanda_master() << s.tanda;
    QStringList &versi = versi_terkirim()[s.tanda];
    if (!versi.contains(s.isi)) versi << s.isi;
    return s;
}

HasilSimpan selesaikan_simpan(const SimpanBertanda &s, bool berhasil, bool belum_pasti, const QString &pesan,
                              QWidget *lock_control) {
    hasil_ = HasilSimpan::tidak_tersimpan;
    ternyata_ = false;
    sudah_dicoba_ = false;
    kata_.clear();
    auto tersimpan = [&](bool ternyata) {
        if (ternyata && !sama(s)) {
            // Never printed or tendered as stored: what is stored is an earlier version.
            hasil_ = HasilSimpan::berbeda;
            kata_ = s.master ? pesan_simpan_data_berbeda() : pesan_simpan_berbeda();
            tanda_berbeda() << s.tanda;
            return;
        }
        hasil_ = HasilSimpan::tersimpan;
        ternyata_ = ternyata;
        lepas(s);
    };
    auto dilepas = [&] {
        tanda_dilepas() << s.tanda;
        lepas(s);
        hasil_ = HasilSimpan::tidak_tersimpan;
        kata_ = s.hapus ? pesan_hapus_tidak_terhapus() : pesan_simpan_tidak_tersimpan();
    };
    if (berhasil) {
        tersimpan(false);
    } else if (pesan.contains(reply::sudah_tersimpan)) {
        sudah_dicoba_ = true;
        tersimpan(true);
    } else if (pesan.contains(reply::simpan_dilepas)) {
        dilepas();
    } else if (belum_pasti) {
        const bool dijawab = run_command_ctl(perintah_tanya_tanda_simpan(s.tanda), lock_control);
        // Only an answer that names this mark settles it.
        if (dijawab && custom_select_value == jawaban_tanda(reply::sudah_ada, s.tanda)) {
            tersimpan(true);
        } else if (dijawab && custom_select_value == jawaban_tanda(reply::belum_ada, s.tanda)) {
            dilepas();
        } else {
            hasil_ = HasilSimpan::belum_diketahui;
            kata_ = s.hapus    ? pesan_hapus_belum_diketahui()
                    : s.master ? pesan_simpan_data_belum_diketahui()
                               : pesan_simpan_belum_diketahui("dokumen ini");
        }
        custom_select_value.clear();
    } else {
        // Refused or never run: its mark was not kept, nor any earlier try's (the mark
        // goes first and would have refused this one).
        versi_terkirim()[s.tanda].clear();
        // A delete that never reached the database server: nothing of it is stored.
        if (s.hapus && pesan.startsWith(reply::server_tak_terjangkau)) kata_ = pesan_hapus_tak_terjangkau();
    }
    return hasil_;
}

HasilSimpan hasil_simpan_terakhir() { return hasil_; }
bool simpan_terakhir_ternyata() { return ternyata_; }
bool simpan_terakhir_sudah_dicoba() { return sudah_dicoba_; }
QString kata_simpan_terakhir() { return kata_; }
void lupakan_hasil_simpan() {
    hasil_ = HasilSimpan::tersimpan;
    ternyata_ = false;
    sudah_dicoba_ = false;
    kata_.clear();
}

QString pesan_simpan_gagal(const QString &judul, const QString &pemisah, const QString &alasan) {
    if (!kata_.isEmpty() && hasil_ != HasilSimpan::tidak_tersimpan) return kata_;
    if (!kata_.isEmpty()) return judul + pemisah + kata_;
    return alasan.isEmpty() ? judul : judul + pemisah + alasan;
}

QString pesan_simpan_belum_diketahui(const QString &dokumen) {
    return "Koneksi ke server terputus sebelum jawaban penyimpanan diterima: belum dapat dipastikan " + dokumen +
           " sudah tersimpan atau belum\rPeriksa koneksinya, lalu simpan lagi: yang sudah tersimpan tidak akan "
           "disimpan dua kali";
}

QString pesan_simpan_data_belum_diketahui() { return pesan_simpan_belum_diketahui(QStringLiteral("data ini")); }

QString pesan_simpan_data_berbeda() {
    return QStringLiteral(
        "Data ini sudah tersimpan pada penyimpanan sebelumnya, sebelum diubah di form ini: perubahannya belum "
        "tersimpan\rBuka data itu dari daftar untuk mengubahnya");
}

QString pesan_simpan_berbeda() {
    return QStringLiteral(
        "Dokumen ini sudah tersimpan pada penyimpanan sebelumnya, sebelum diubah di form ini: perubahannya belum "
        "tersimpan\rBuka dokumen itu dari daftar untuk mengubahnya");
}

QString pesan_simpan_tidak_tersimpan() {
    return QStringLiteral(
        "Tidak tersimpan: koneksi ke server terputus sebelum penyimpanan selesai\rSilahkan simpan lagi");
}

QString pesan_hapus_belum_diketahui() {
    return QStringLiteral(
        "Koneksi ke server terputus sebelum jawaban penghapusan diterima: belum dapat dipastikan data ini sudah "
        "terhapus atau belum\rPeriksa koneksinya, lalu hapus lagi: yang sudah terhapus tidak akan dihapus dua kali");
}

QString pesan_hapus_tidak_terhapus() {
    return QStringLiteral(
        "Tidak terhapus: koneksi ke server terputus sebelum penghapusan selesai\rSilahkan hapus lagi");
}

QString pesan_hapus_tak_terjangkau() {
    return QStringLiteral(
        "Tidak terhapus: server database tidak dapat dihubungi\rPeriksa server database dan jaringannya, lalu "
        "hapus lagi");
}
