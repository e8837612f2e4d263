#pragma once
// Runs of characters ended by Enter, struck over whatever waits for a person's answer (a
// question panel, a message box, a picker), and what a person sees waiting after each.
// An answer is a key struck on its own: a run, a code the shop knows or one it does
// not, at a fast scanner's 5 ms or a loaded one's 44-62 ms, answers nothing.
#include "pindaian_layar.h"

#include "master/view_picker.h"
#include "backoffice/u_view_satuan.h"
#include "pos/u_leasing.h"

namespace {

const QString kAsing = "8991234567892";  // an EAN-13 no item of the shop carries

// A run struck into whatever has the focus.
struct Lari {
    const char *nama;
    std::function<void()> pukul;
};
const QList<Lari> &semua_run() {
    static const QList<Lari> l = {
        {"known EAN-13, 5 ms", [] { pindai({"", kEan, 5}); }},
        {"known EAN-13, 44-62 ms", [] { pindai_nyata(kNyata[3], kEan); }},
        {"unknown EAN-13, 5 ms", [] { pindai({"", kAsing, 5}); }},
        {"unknown EAN-13, 44-62 ms", [] { pindai_nyata(kNyata[3], kAsing); }},
        {"unknown EAN-13, 44-62 ms, the program busy inside it", [] { pindai_nyata(kNyata[4], kAsing); }},
        {"unknown 6 digits, 44-62 ms", [] { pindai_nyata(kNyata[3], "123456"); }},
    };
    return l;
}
// The unknown runs alone: a picker or list would pick by them.
QList<Lari> run_asing() { return semua_run().mid(2); }

QString fokus_nama() {
    const QWidget *f = QApplication::focusWidget();
    if (!f) return "<none>";
    if (!f->objectName().isEmpty()) return f->objectName();
    if (const auto *b = qobject_cast<const QAbstractButton *>(f)) return b->text();
    return f->metaObject()->className();
}

// What waits for a person's answer now, as the person sees it: a box's text, a message
// panel's, or a picker's current row and what it picked, each with the control that has
// the keys; empty while nothing waits.
QString menunggu_jawaban() {
    QWidget *m = QApplication::activeModalWidget();
    if (auto *b = qobject_cast<QMessageBox *>(m); b && b->isVisible()) return "box: " + b->text() + " @" + fokus_nama();
    if (auto *p = qobject_cast<TViewPicker *>(m); p && p->isVisible())
        return QString("%1: row %2, picked '%3' @%4")
            .arg(p->metaObject()->className())
            .arg(p->DBGrid1->currentIndex().row())
            .arg(p->pilih_kode, fokus_nama());
    // A purchase line's unit levels and the leasing companies keep their own picks.
    if (auto *l = qobject_cast<Tf_view_satuan *>(m); l && l->isVisible())
        return QString("Tf_view_satuan: row %1, picked '%2' @%3")
            .arg(l->DBGrid1->currentRow())
            .arg(l->satuan_pilih, fokus_nama());
    if (auto *l = qobject_cast<Tf_leasing *>(m); l && l->isVisible())
        return QString("Tf_leasing: row %1, picked '%2' @%3")
            .arg(l->DBGrid1->currentRow())
            .arg(l->dipilih ? l->kode() : QString(), fokus_nama());
    // A list a form hosts over itself to pick from (the items a name in the till's
    // input names): its current row.
    if (const QWidget *f = QApplication::focusWidget(); f && f->objectName().startsWith("gridname_view_"))
        if (const auto *g = qobject_cast<const QAbstractItemView *>(f))
            return QString("list %1: row %2").arg(g->objectName()).arg(g->currentIndex().row());
    for (QWidget *t : QApplication::topLevelWidgets()) {
        if (!t->isVisible()) continue;
        for (TVDialog *d : t->findChildren<TVDialog *>())
            if (const QString s = teks_panel(d); !s.isEmpty()) return "panel: " + s + " @" + fokus_nama();
    }
    return {};
}

// What a person saw while runs were struck over something that waited for an answer.
struct Jawaban {
    QString tanya;     // what waited, as it first showed; empty when nothing did
    QStringList saat;  // after each run: its name and what waited then
    bool dijawab = false;  // gone after the person's key
};

// buka brings up something that waits for an answer. Once it shows, each run is struck
// over it in turn, what waits noted after each, then the person's key jawab; what the
// person saw comes back once that answered it. Nothing shown by the time sudah holds (a
// window closed with no question) or 60 s: tanya is empty.
Jawaban lari_lalu_jawab(const std::function<void()> &buka, const QList<Lari> &runs, const QList<Qt::Key> &jawab,
                        const std::function<bool()> &sudah = {}) {
    Jawaban j;
    const QString sebelum = menunggu_jawaban();
    bool selesai = false;
    QTimer jaga;
    jaga.setInterval(10);
    QObject::connect(&jaga, &QTimer::timeout, [&] {
        const QString s = menunggu_jawaban();
        if (s.isEmpty() || s == sebelum || !j.tanya.isEmpty()) return;
        j.tanya = s;
        jaga.stop();
        QTimer::singleShot(0, [&] {
            // The keys go to the window that has the keyboard: the question's own. What
            // waits is as the person sees it once that window has the keys.
            QWidget *m = QApplication::activeModalWidget();
            if (!m) m = QApplication::activeWindow();
            if (m) keyboard_window(m);
            QApplication::processEvents();
            if (const QString s = menunggu_jawaban(); !s.isEmpty()) j.tanya = s;
            for (const Lari &r : runs) {
                r.pukul();
                keys_settle();
                j.saat << QString(r.nama) + ": " + menunggu_jawaban();
            }
            for (const Qt::Key k : jawab) press_as_person(k);
            keys_settle();
            selesai = true;
        });
    });
    jaga.start();
    buka();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (selesai && menunggu_jawaban() != j.tanya) || (j.tanya.isEmpty() && sudah && sudah()); }, 60000))
        << "still waiting: " << menunggu_jawaban().toStdString();
    jaga.stop();
    j.dijawab = selesai && menunggu_jawaban() != j.tanya;
    return j;
}

// What a person sees after each run when none answered: the question as it showed.
QStringList tetap(const QList<Lari> &runs, const QString &tanya) {
    QStringList out;
    for (const Lari &r : runs) out << QString(r.nama) + ": " + tanya;
    return out;
}

// What the program says after a question is answered (a code a run left waiting, at
// the till) is answered with Enter, the person reading it, and a list it offers for
// such a code is left with Esc; until nothing waits and nothing is left that could ask:
// the scanner reader holds no keys, no run's end and no scan struck at a box, no request
// is out, and no code waits under the till's total.
void jawab_sisa() {
    const auto tenang = [] {
        if (ketukan_tertahan() != 0 || kode_ditunggu() || pindaian_di_kotak() != 0 || request_pending()) return false;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<Tf_tambah_penjualan *>(t);
                f && f->isVisible() && f->lpindaian->isVisible() && f->lpindaian->text().endsWith("menunggu"))
                return false;
        return true;
    };
    for (int i = 0; i < 20; ++i) {
        if (!QTest::qWaitFor([&] { return !menunggu_jawaban().isEmpty() || tenang(); }, 60000)) {
            ADD_FAILURE() << "the program neither asks nor settles";
            return;
        }
        const QString s = menunggu_jawaban();
        if (s.isEmpty()) return;
        if (QWidget *m = QApplication::activeModalWidget()) keyboard_window(m);
        press_as_person(s.startsWith("list ") ? Qt::Key_Escape : Qt::Key_Return);
        keys_settle();
        (void)QTest::qWaitFor([&] { return menunggu_jawaban() != s; }, 60000);
    }
}

}  // namespace
