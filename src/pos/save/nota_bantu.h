// Inside of receipt composition, shared by the till receipts (nota.cpp) and the
// invoices and delivery notes (nota_faktur.cpp). Not for use outside them.
#pragma once

#include "base/money.h"
#include "base/number_format.h"
#include "base/text_functions.h"
#include "pos/save/nota.h"

#include <QVector>
#include <initializer_list>
#include <stdexcept>

namespace nota_rinci {

// A value of the sale that cannot be read ends the block it stands in.
struct NotaGagal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline QString garis(int n, QChar c = '-') { return QString(n, c); }
inline QString spasi(int n) { return QString(qMax(n, 0), ' '); }

// Cut or filled to exactly n; right-aligned in n.
inline QString L(const QString &x, int n) { return pad_text(n, x); }
inline QString R(const QString &x, int n) { return right_align_text(pad_text(n, x)); }
// Quantities and amounts are never printed with digits missing: where the field is
// too narrow the value takes the room it needs. A label that just fills its field
// still stands right-aligned, its trailing blank moved to the front.
inline QString LA(const QString &x, int n) { return x.size() >= n ? x : pad_text(n, x); }
inline QString RA(const QString &x, int n) { return x.size() > n ? x : R(x, n); }

// One field of a fixed-width line. A number is never cut: when it needs more room
// than its field, the room is taken from the blanks of the line's other fields, and
// only then from the end of a text such as a name, so the line keeps its width.
struct Kolom {
    enum Jenis {
        Tetap,  // a literal, always whole
        Teks,   // a text cut to its field (a name, a note)
        Utuh,   // a text that may lose blanks but never characters (labels, words)
        Angka   // a quantity or amount: never cut, takes the room it needs
    };
    QString teks;
    int lebar;
    bool kanan;
    Jenis jenis;
};
inline Kolom T(const QString &s) { return {s, int(s.size()), false, Kolom::Tetap}; }
inline Kolom TL(const QString &s, int n) { return {s, n, false, Kolom::Teks}; }
inline Kolom TR(const QString &s, int n) { return {s, n, true, Kolom::Teks}; }
inline Kolom UL(const QString &s, int n) { return {s, n, false, Kolom::Utuh}; }
inline Kolom UR(const QString &s, int n) { return {s, n, true, Kolom::Utuh}; }
inline Kolom B(int n) { return {QString(), n, false, Kolom::Utuh}; }  // blanks that may shrink
inline Kolom AL(const QString &s, int n) { return {s, n, false, Kolom::Angka}; }
inline Kolom AR(const QString &s, int n) { return {s, n, true, Kolom::Angka}; }
QString kolom(QVector<Kolom> fields);
inline QString kolom(std::initializer_list<Kolom> fields) { return kolom(QVector<Kolom>(fields)); }

Money NUM(const QString &text);
inline QString F2(Money m) { return format_float("#,###.##", m); }
inline QString F3(Money m) { return format_float("#,###.###", m); }
QString TXT(Money m);
// a / b to four decimals; a zero divisor ends the row.
Money bagi(Money a, Money b);
int baca_bulat(const QString &text);

QString tanggal_teks(const QDate &d, bool tahun_pendek = false);
inline QString jam_teks(const QTime &t) { return t.toString("hh:mm:ss"); }
inline bool is_standart1(const QString &t) { return t == "STANDART (Template 1)" || t == "STANDART"; }
inline QString nilai(const QStringList &v, int i) { return i < v.size() ? v[i] : QString(); }

struct Penyusun {
    const NotaInput &in;
    const NotaToko &toko;
    const TanyaServer &tanya;
    QStringList memo;
    QString kode_cetak;
    QString jatuh_tempo;
    Money total_kotor, total_diskon_baris, total_qty;
    int jumlah_item = 0;
    bool ada_diskon = false, ada_pajak = false;

    QString tanggal() const { return tanggal_teks(in.tanggal); }
    QString jam() const { return jam_teks(in.jam); }
    void add(const QString &line) { memo << line; }
    QStringList tanya_server(const QString &statement) const {
        return tanya ? tanya(statement) : QStringList();
    }
    // The member's points before the sale, asked only when the save did not read them.
    QString point_member() const;
    // The member's points once this sale's are added: what the member holds after it.
    QString point_setelah_penjualan() const { return TXT(NUM(point_member()) + NUM(in.poin_transaksi)); }

    // Till receipts (nota.cpp). Each returns false for a name it has no layout for.
    bool header();
    bool baris(const BarisNota &b, const Money &s, const Money &gross, const Money &net);
    bool total();
    void baris_diskon(const QString &disc, const BarisNota &b);
    void pelanggan(int lebar);
    void tempo();
    void toko_blok(bool spasi_akhir);

    // Invoices, delivery notes and the android note (nota_faktur.cpp).
    bool header_faktur();
    bool baris_faktur(const BarisNota &b, const Money &s, const Money &gross, const Money &net);
    void isi_halaman();
    bool total_grup1();
    bool total_faktur();
    void penutup();
    // The amount in words in a field of the given width, then the rest of the line;
    // words that do not fit go on to lines of their own below, never cut.
    void kata_dan(const QString &kata, int lebar, std::initializer_list<Kolom> sisa);
};

}  // namespace nota_rinci
