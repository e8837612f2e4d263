#include "link/command_registry.h"

#include "link/backup.h"
#include "link/cmd_branch_stock.h"
#include "link/cmd_codes.h"
#include "link/cmd_deletes.h"
#include "link/cmd_jaga_dokumen.h"
#include "link/cmd_jaga_penjualan.h"
#include "link/cmd_payment_guards.h"
#include "link/cmd_reports.h"
#include "link/cmd_tanda_simpan.h"
#include "link/notices.h"

#include <algorithm>

namespace {
struct Entry {
    const char *word;
    WordKind kind;
    WordMatch match;
    bool writes = false;
};

// Order matters: the first word that applies is the one run.
const Entry vocabulary[] = {
    {"SELECT KODE PENJUALAN BARU", WordKind::Select, WordMatch::Equals, true},
    {"SELECT KODE PEMBELIAN BARU", WordKind::Select, WordMatch::Equals, true},
    {"SELECT KODE KOREKSI BARU", WordKind::Select, WordMatch::Equals, true},
    {"SELECT KODE BAYARPIUTANG BARU", WordKind::Select, WordMatch::Equals, true},
    {"SELECT KODE BAYARHUTANG BARU", WordKind::Select, WordMatch::Equals, true},
    {"SELECT VERIFIKASI_LOGIN_USER#", WordKind::Select, WordMatch::StartsWith},
    {"SELECT KODE_PENGELUARAN_BARU", WordKind::Select, WordMatch::Equals, true},
    {"SELECT KODE_MUTASI_KAS_BARU", WordKind::Select, WordMatch::Equals, true},
    {"SELECT KODE_MUTASIKAS_BARU", WordKind::Select, WordMatch::Equals, true},
    {"SELECT BACKUP_DB_QIB_P2P", WordKind::Select, WordMatch::Equals, true},
    {"SELECT OTORISASI_USER", WordKind::Select, WordMatch::StartsWith},
    {"SELECT CEK_NOMOR_FAKTUR", WordKind::Select, WordMatch::StartsWith},
    {"SELECT DATE_FORMAT_SERVER_STATUS", WordKind::Select, WordMatch::StartsWith},
    {"SELECT VIEW_TABEL_BARANG", WordKind::Select, WordMatch::StartsWith},
    {"SELECT VIEW_TABEL_BARANP", WordKind::Select, WordMatch::StartsWith},
    {"SELECT LAPORAN_LABA_RUGI_TOKO", WordKind::Select, WordMatch::StartsWith},
    {"SELECT LAPORAN_KAS_TOKO", WordKind::Select, WordMatch::StartsWith},
    {"SELECT LAPORAN_GAJI_KARYAWAN_P2P", WordKind::Select, WordMatch::StartsWith},
    {"SELECT KOLOM_REQ_SQL_TERAKHIR", WordKind::Select, WordMatch::StartsWith},
    {"SELECT GRAFIK_DASH_IN_OUT_COUNT", WordKind::Select, WordMatch::StartsWith},
    {"SELECT STOK_BARANG_PER_CABANG", WordKind::Select, WordMatch::StartsWith, true},
    {"SELECT GRAFIK_MASUK_PERIODE", WordKind::Select, WordMatch::StartsWith},
    {"SELECT GRAFIK_KELUAR_PERIODE", WordKind::Select, WordMatch::StartsWith},
    {"SELECT GRAFIK_MASUK_KELUAR", WordKind::Select, WordMatch::StartsWith},
    {"SELECT LAPORAN_GAJI_KARYAWAN_P2P", WordKind::Select, WordMatch::StartsWith},
    // "DELETE PENJUALAN_BARANG" also covers its "_ANGSUR#" and "_WITHOUT_AKSES#" forms.
    {"DELETE PENJUALAN_BARANG", WordKind::Delete, WordMatch::StartsWith, true},
    {"DELETE PENGELUARAN_OPERASIONAL", WordKind::Delete, WordMatch::StartsWith, true},
    {"DELETE PEMBELIAN_BARANG", WordKind::Delete, WordMatch::StartsWith, true},
    {"DELETE TRANSAKSI_PIUTANG", WordKind::Delete, WordMatch::StartsWith, true},
    {"DELETE MUTASIKAS_PERUSAHAAN", WordKind::Delete, WordMatch::StartsWith, true},
    {"DELETE ITEM_PENJUALAN_BARANG", WordKind::Delete, WordMatch::StartsWith, true},
    {"UPDATE STOK_PENJUALAN MIN#", WordKind::Update, WordMatch::StartsWith, true},
    {"UPDATE ITEM_PENJUALAN_BARANG", WordKind::Update, WordMatch::StartsWith, true},
    // The guards of a sale's save (link/cmd_jaga_penjualan.h).
    {"SELECT VERSI_PENJUALAN#", WordKind::Select, WordMatch::StartsWith},
    {"UPDATE CEK_VERSI_PENJUALAN#", WordKind::Update, WordMatch::StartsWith, true},
    {"UPDATE CEK_BATAS_PIUTANG#", WordKind::Update, WordMatch::StartsWith, true},
    {"UPDATE KUNCI_STOK_PENJUALAN#", WordKind::Update, WordMatch::StartsWith, true},
    {"UPDATE CEK_STOK_PENJUALAN#", WordKind::Update, WordMatch::StartsWith, true},
    {"UPDATE POINT_MEMBER_PENJUALAN#", WordKind::Update, WordMatch::StartsWith, true},
    // Guards of a payment's save: they lock what the payment rests on and may refuse it.
    {"UPDATE CEK_SISA_FAKTUR", WordKind::Update, WordMatch::StartsWith, true},
    {"UPDATE CEK_GIRO_MENUNGGU", WordKind::Update, WordMatch::StartsWith, true},
    // Guards of an edit of a purchase, an expense or a cash transfer (link/cmd_jaga_dokumen.h).
    {"SELECT VERSI_DOKUMEN#", WordKind::Select, WordMatch::StartsWith},
    {"UPDATE CEK_VERSI_DOKUMEN#", WordKind::Update, WordMatch::StartsWith, true},
    {"UPDATE CEK_ISI_DOKUMEN#", WordKind::Update, WordMatch::StartsWith, true},
    // The guard of a list's delete (link/cmd_jaga_dokumen.h).
    {"UPDATE CEK_HAPUS_BARIS#", WordKind::Update, WordMatch::StartsWith, true},
    // The guard of a master row's edit (link/cmd_jaga_dokumen.h).
    {"UPDATE CEK_UBAH_BARIS#", WordKind::Update, WordMatch::StartsWith, true},
    // The mark of a document save (link/cmd_tanda_simpan.h).
    {"UPDATE TANDA_SIMPAN#", WordKind::Update, WordMatch::StartsWith, true},
    {"SELECT TANDA_SIMPAN#", WordKind::Select, WordMatch::StartsWith},
};
}  // namespace

CommandRegistry::CommandRegistry() {
    for (const Entry &e : vocabulary) {
        words_.push_back({QString::fromLatin1(e.word), e.kind, e.match, e.writes, {}});
        longest_word_ = std::max(longest_word_, words_.back().word.size());
    }
}

CommandRegistry &CommandRegistry::instance() {
    static CommandRegistry *registry = [] {
        auto *r = new CommandRegistry;
        install_command_handlers(*r);
        return r;
    }();
    return *registry;
}

bool CommandRegistry::set_handler(const QString &word, CommandHandler handler) {
    for (CommandWord &w : words_)
        if (w.word == word) {
            w.handler = std::move(handler);
            return true;
        }
    return false;
}

const CommandWord *CommandRegistry::find(WordKind kind, const QString &statement) const {
    // Only the statement's beginning can match, and upper-casing never makes text
    // shorter: the first characters of the upper-cased statement are those of its
    // upper-cased beginning, and a statement longer than that beginning upper-cases
    // longer than any word. One character more than the longest word keeps a
    // character cut in two out of every comparison (words are plain letters).
    const QString head = QStringView(statement).trimmed().left(longest_word_ + 1).toString().toUpper();
    for (const CommandWord &w : words_) {
        if (w.kind != kind) continue;
        if (w.match == WordMatch::Equals ? head == w.word : head.startsWith(w.word)) return &w;
    }
    return nullptr;
}

void install_command_handlers(CommandRegistry &registry) {
    // Each area adds one registration call here.
    register_delete_commands(registry);
    register_code_commands(registry);
    register_report_commands(registry);
    register_branch_stock_command(registry);
    register_backup_command(registry);
    register_customer_notices(registry);
    register_sale_guard_commands(registry);
    register_payment_guard_commands(registry);
    register_document_guard_commands(registry);
    register_save_mark_commands(registry);
}
