// Every kind of document the program stores under a save mark (its own list of
// document tables, the one that decides which requests carry a mark) has its save's
// answer driven lost after the commit, lost before it and late, on the LAN and through
// the relay, then saved again on the same form, changed and saved, and left and entered
// on a new form: in a test named here, or named here as left with the reason. A table
// the program adds to its list fails by its name until it is one or the other, and a
// test named here that is gone fails by its name too.
#include "data/posting_rules.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

enum class Jalan { lan, relay };
enum Nasib : unsigned { setelah_commit = 1, sebelum_commit = 2, terlambat = 4 };
// What the person does after the answer was lost. A late answer is waited for and told
// as a save: nothing follows it, so it is driven with "sama" alone.
enum Lalu : unsigned { sama = 1, diubah = 2, form_baru = 4 };
constexpr unsigned semua_nasib = setelah_commit | sebelum_commit | terlambat;
constexpr unsigned semua_lalu = sama | diubah | form_baru;

struct Kasus {
    const char *tabel;
    Jalan jalan;
    unsigned nasib;
    unsigned lalu;
    const char *uji;     // "<folder>/<file>.cpp:<Suite>.<Test>" that drives it (several joined by " & ")
    const char *alasan;  // or why it is left
};

const Kasus kKasus[] = {
    // Expense and cash transfer.
    {"pengeluaran", Jalan::lan, semua_nasib, semua_lalu,
     "backoffice/test_simpan_terputus.cpp:SimpanTerputus.AnExpenseOrTransferWhoseAnswerIsLostMovesItsCashOnce", nullptr},
    {"mutasikas", Jalan::lan, semua_nasib, semua_lalu,
     "backoffice/test_simpan_terputus.cpp:SimpanTerputus.AnExpenseOrTransferWhoseAnswerIsLostMovesItsCashOnce", nullptr},
    {"pengeluaran", Jalan::relay, semua_nasib, semua_lalu,
     "app/test_relay_simpan_pengeluaran.cpp:RelaySimpanForm.AnExpenseWhoseAnswerIsLostOrLateThroughTheRelayMovesItsCashOnce",
     nullptr},
    {"mutasikas", Jalan::relay, semua_nasib, semua_lalu,
     "app/test_relay_simpan_mutasi_kas.cpp:RelaySimpanForm.ACashTransferWhoseAnswerIsLostOrLateThroughTheRelayMovesItsCashOnce",
     nullptr},

    // Payment of a customer's invoices.
    {"piutang", Jalan::lan, setelah_commit | sebelum_commit, semua_lalu,
     "backoffice/test_simpan_terputus_bayar.cpp:SimpanTerputus.APaymentWhoseAnswerIsLostIsPaidOnceAndNeverSaidToHaveFailedWhenStored",
     nullptr},
    {"piutang", Jalan::lan, terlambat, sama,
     "backoffice/test_simpan_terputus_bayar.cpp:SimpanTerputus.APaymentGiroOrClearingAnsweredLateIsToldSavedAndStoredOnce", nullptr},
    {"piutang", Jalan::relay, semua_nasib, semua_lalu,
     "app/test_relay_simpan_bayar.cpp:RelaySimpanBayar.APaymentWhoseAnswerIsLostOrLateThroughTheRelayIsPaidOnce", nullptr},

    // Giro received and its clearing.
    {"giroin", Jalan::lan, setelah_commit | sebelum_commit, semua_lalu,
     "backoffice/test_simpan_terputus_bayar.cpp:SimpanTerputus.AGiroOrItsClearingWhoseAnswerIsLostIsStoredOnce", nullptr},
    {"giroin", Jalan::lan, terlambat, sama,
     "backoffice/test_simpan_terputus_bayar.cpp:SimpanTerputus.APaymentGiroOrClearingAnsweredLateIsToldSavedAndStoredOnce", nullptr},
    {"giroin", Jalan::relay, semua_nasib, semua_lalu,
     "app/test_relay_simpan_giro.cpp:RelaySimpanGiro.AGiroWhoseAnswerIsLostOrLateThroughTheRelayIsStoredOnce & "
     "app/test_relay_simpan_pencairan_giro.cpp:RelaySimpanGiro.AGiroClearingWhoseAnswerIsLostOrLateThroughTheRelayPaysOnce",
     nullptr},

    // Purchase.
    {"pembelian", Jalan::lan, setelah_commit, sama | form_baru,
     "backoffice/test_tambah_pembelian.cpp:PurchaseForm.APurchaseWhoseAnswerIsLostIsNeverSaidToHaveFailedAndIsStoredOnce",
     nullptr},
    {"pembelian", Jalan::lan, sebelum_commit, form_baru,
     "backoffice/test_tambah_pembelian.cpp:PurchaseForm.APurchaseWhoseAnswerIsLostIsNeverSaidToHaveFailedAndIsStoredOnce",
     nullptr},
    {"pembelian", Jalan::lan, terlambat, sama,
     "backoffice/test_tambah_pembelian.cpp:PurchaseForm.APurchaseWhoseAnswerIsLostIsNeverSaidToHaveFailedAndIsStoredOnce",
     nullptr},
    {"pembelian", Jalan::lan, setelah_commit, diubah,
     "backoffice/test_tambah_pembelian.cpp:PurchaseForm.APurchaseSavedAgainOrChangedAfterALostAnswerIsStoredOnceAsTheFormSays",
     nullptr},
    {"pembelian", Jalan::lan, sebelum_commit, sama | diubah,
     "backoffice/test_tambah_pembelian.cpp:PurchaseForm.APurchaseSavedAgainOrChangedAfterALostAnswerIsStoredOnceAsTheFormSays",
     nullptr},
    {"pembelian", Jalan::relay, semua_nasib, semua_lalu,
     "app/test_relay_simpan_pembelian.cpp:RelaySimpanPembelian.APurchaseWhoseAnswerIsLostOrLateThroughTheRelayIsStoredOnce",
     nullptr},

    // Sale at the till.
    {"penjualan", Jalan::lan, setelah_commit, sama | diubah | form_baru,
     "pos/test_simpan_ulang_penjualan.cpp:SimpanUlangPenjualan.ASaleWhoseAnswerIsLostAfterItsCommitIsStoredOnceAndKeepsItsLines",
     nullptr},
    {"penjualan", Jalan::lan, sebelum_commit, sama,
     "pos/test_simpan_ulang_penjualan.cpp:SimpanUlangPenjualan.ASaleLostBeforeItsCommitIsStoredOnceByTheNextF8", nullptr},
    {"penjualan", Jalan::lan, sebelum_commit, diubah | form_baru,
     "pos/test_simpan_ulang_penjualan.cpp:SimpanUlangPenjualan."
     "ASaleLostBeforeItsCommitOrAnsweredLateIsStoredAndPrintedOnceAsTheFormHoldsIt",
     nullptr},
    {"penjualan", Jalan::lan, terlambat, sama,
     "pos/test_simpan_ulang_penjualan.cpp:SimpanUlangPenjualan."
     "ASaleLostBeforeItsCommitOrAnsweredLateIsStoredAndPrintedOnceAsTheFormHoldsIt",
     nullptr},
    {"penjualan", Jalan::relay, setelah_commit, sama,
     "app/test_relay_simpan_penjualan.cpp:RelaySimpanPenjualan."
     "ASaleWhoseAnswerIsLostAfterItsCommitIsStoredTenderedAndPrintedOnceWhenSavedAgain",
     nullptr},
    {"penjualan", Jalan::relay, setelah_commit, diubah,
     "app/test_relay_simpan_penjualan_2.cpp:RelaySimpanPenjualan."
     "ASaleChangedAfterALostAnswerOrLostBeforeItsCommitOrLateIsStoredTenderedAndPrintedOnce",
     nullptr},
    {"penjualan", Jalan::relay, sebelum_commit | terlambat, sama | diubah,
     "app/test_relay_simpan_penjualan_2.cpp:RelaySimpanPenjualan."
     "ASaleChangedAfterALostAnswerOrLostBeforeItsCommitOrLateIsStoredTenderedAndPrintedOnce",
     nullptr},
    {"penjualan", Jalan::relay, setelah_commit | sebelum_commit, form_baru,
     "app/test_relay_keluar_penjualan.cpp:RelayKeluar."
     "ASaleWhoseAnswerIsLostThroughTheRelayIsSettledBeforeTheTillIsLeftAndStoredOnce",
     nullptr},

    // Written within another kind's save: they go under that save's mark.
    {"tabungan", Jalan::lan, semua_nasib, semua_lalu, nullptr,
     "stored in the same batch as a sale or a new customer's opening documents, under their mark"},
    {"tabungan", Jalan::relay, semua_nasib, semua_lalu, nullptr,
     "stored in the same batch as a sale or a new customer's opening documents, under their mark"},
    {"bayarleasing", Jalan::lan, semua_nasib, semua_lalu,
     "pos/test_simpan_ulang_penjualan.cpp:SimpanUlangPenjualan.ALeasingSaleWhoseAnswerIsLostOrLateIsStoredOnceAsOneSave",
     nullptr},
    {"bayarleasing", Jalan::relay, semua_nasib, sama | diubah,
     "app/test_relay_simpan_leasing.cpp:RelaySimpanLeasing."
     "ALeasingSaleWhoseAnswerIsLostOrLateThroughTheRelayIsStoredOnceAsOneSave",
     nullptr},
    {"bayarleasing", Jalan::relay, setelah_commit | sebelum_commit, form_baru,
     "app/test_relay_keluar_leasing.cpp:RelayKeluar."
     "ALeasingSaleWhoseAnswerIsLostThroughTheRelayIsSettledBeforeTheTillIsLeftAndStoredOnce",
     nullptr},
    {"hutang", Jalan::lan, semua_nasib, semua_lalu, nullptr, "no save of the program writes it"},
    {"hutang", Jalan::relay, semua_nasib, semua_lalu, nullptr, "no save of the program writes it"},
};

QString nama(Jalan j) { return j == Jalan::lan ? "on the LAN" : "through the relay"; }
QString nama_nasib(unsigned n) {
    return n == setelah_commit ? "lost after its commit" : n == sebelum_commit ? "lost before it" : "answered late";
}
QString nama_lalu(unsigned l) {
    return l == sama ? "saved again" : l == diubah ? "changed and saved" : "left and entered on a new form";
}

// Every way of every document table the program marks is driven by a case or named as
// left, by one entry only.
TEST(SimpanSetiapDokumen, EveryDocumentTheProgramMarksHasACaseOrIsNamedAsLeft) {
    for (const QString &tabel : tabel_dokumen())
        for (const Jalan jalan : {Jalan::lan, Jalan::relay})
            for (const unsigned n : {setelah_commit, sebelum_commit, terlambat})
                for (const unsigned l : {sama, diubah, form_baru}) {
                    if (n == terlambat && l != sama) continue;
                    int entri = 0;
                    for (const Kasus &k : kKasus)
                        if (tabel == k.tabel && jalan == k.jalan && (k.nasib & n) && (k.lalu & l)) ++entri;
                    EXPECT_EQ(entri, 1) << (entri ? "named twice: " : "no case and not named as left: ")
                                        << tabel.toStdString() << ", " << nama(jalan).toStdString() << ", "
                                        << nama_nasib(n).toStdString() << ", " << nama_lalu(l).toStdString();
                }
}

// What is named here is still the program's and still there: a table the program no
// longer marks, or a test renamed or removed, fails by its name.
TEST(SimpanSetiapDokumen, EveryCaseNamedIsOfAMarkedDocumentAndItsTestExists) {
    const QString akar = qEnvironmentVariable("POS_TEST_DATA");
    ASSERT_FALSE(akar.isEmpty()) << "POS_TEST_DATA names the tests' folder";
    for (const Kasus &k : kKasus) {
        EXPECT_TRUE(tabel_dokumen().contains(k.tabel)) << k.tabel << " is not in the program's list";
        EXPECT_NE(k.uji == nullptr, k.alasan == nullptr) << k.tabel << ": a test or a reason, one of them";
        if (!k.uji) continue;
        for (const QString &uji : QString(k.uji).split(" & ")) {
            QFile f(akar + "/" + uji.section(':', 0, 0));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << uji.toStdString();
            const QString isi = QString::fromUtf8(f.readAll());
            const QString suite = uji.section(':', 1).section('.', 0, 0), nama_uji = uji.section('.', -1);
            const QRegularExpression ada("\\bTEST(_F|_P)?\\(\\s*" + QRegularExpression::escape(suite) + ",\\s*" +
                                         QRegularExpression::escape(nama_uji) + "\\)");
            EXPECT_TRUE(ada.match(isi).hasMatch()) << uji.toStdString() << " is not there";
        }
    }
}

}  // namespace
