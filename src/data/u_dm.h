// The data module: every memory table of the workstation, the data sources that bind
// editor forms to them, the report objects of the report windows and the state of
// the cash report. Posting or deleting a row of a master or cash table sends its
// statements through the request engine first and lets the change through only when
// the request succeeded; after that the table is saved to its file.
#pragma once

#include "base/memtable.h"
#include "base/money.h"
#include "data/simpan_dokumen.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <utility>

class QTimer;
class TableReport;

class Tdm : public QObject {
    Q_OBJECT
public:
    // DataModuleCreate: every table closed, without fields and without file name.
    explicit Tdm(QObject *parent = nullptr);
    ~Tdm() override;

    // The memory tables and data sources by component name; null for other names.
    MemTable *table(const QString &name) const { return tables_.value(name); }
    DataSource *source(const QString &name) const { return sources_.value(name); }
    const QList<MemTable *> &memory_tables() const { return order_; }
    // The report objects by name (LapKas, LapPengeluaran, ...).
    TableReport *report(const QString &name) const { return reports_.value(name); }
    QTimer *timer_tutup_panel = nullptr;
    // Statements sent after the row's own, in the same request, by the next post of a
    // posting table (an item with its group prices and tier rules): the executor
    // writes them in one transaction, so a row is never saved without them.
    QStringList statements_after_next_post;
    // What the next post of a new row says when its code was taken meanwhile (the
    // editor's own words of a code already stored); empty: the reason in words.
    QString kata_kode_terpakai;
    // The save mark of the rows of a master table its editor posts: kept for every try
    // of the same row, so that a row whose answer was lost is stored once.
    TandaSimpan &tanda_simpan(const QString &memtable) { return tanda_[memtable]; }
    // The save mark of a value added to a lookup list, by the statement that adds it:
    // kept, whichever editor sends it, until the value's outcome is known.
    TandaSimpan &tanda_lookup(const QString &insert) { return tanda_lookup_[insert]; }
    void lepas_tanda_lookup(const QString &insert) { tanda_lookup_.remove(insert); }
    // True once after a post was refused and the person was told why in words (a row
    // changed or deleted elsewhere, a code taken, what a lost answer turned out to be).
    bool ambil_dijelaskan() { return std::exchange(dijelaskan_, false); }
    // The list showing the table reads it again once its editor closes.
    void baca_ulang_daftar() { baris_basi_ = true; }

    // Event handlers of the tables.
    void SaveTableMemoryToFile(MemTable &table);
    bool tbarangBeforePost(MemTable &table);
    // True once after a post or delete was refused because its row was changed or
    // deleted on another workstation: the list showing it reads it again.
    bool ambil_baris_basi() { return std::exchange(baris_basi_, false); }
    // Saves of posted rows sent to the server so far, whatever came of them, and the
    // key column and value of the last row sent: a list reads its rows again after
    // its editor saved and finds that row there.
    int jumlah_simpan() const { return jumlah_simpan_; }
    const QPair<QString, QString> &kunci_simpan_terakhir() const { return kunci_simpan_terakhir_; }
    bool jalankansql_sebelum_delete(MemTable &table);

private:
    bool baris_basi_ = false;
    bool dijelaskan_ = false;
    QHash<QString, TandaSimpan> tanda_;
    QHash<QString, TandaSimpan> tanda_lookup_;
    QHash<QString, QDateTime> waktu_;
    int jumlah_simpan_ = 0;
    QPair<QString, QString> kunci_simpan_terakhir_;

public:
    void tbarangAfterInsert(MemTable &table);

    // Variable handler of the cash report: judul, periode, saldo_kas (adds the
    // current row of `tlap_kas` to the running balance), total_saldo.
    void frReportLaporanKasGetValue(const QString &name, QVariant &value);
    // Fills `LapKas` from `tlap_kas`: the running balance of every row, in row
    // order, continuing from `cash_running_balance`.
    TableReport *prepare_cash_report();

private:
    MemTable *add_table(const QString &name);
    QHash<QString, MemTable *> tables_;
    QList<MemTable *> order_;
    QHash<QString, DataSource *> sources_;
    QHash<QString, TableReport *> reports_;
};

extern Tdm *dm;

// The page's memory table in `dm`; null for ids outside the registry.
MemTable *view_dataset(const QString &page_id);

// State of the cash report, set by the report window before it prints.
extern QString cash_report_title;
extern QString cash_report_period_start;
extern QString cash_report_period_end;
extern Money cash_running_balance;

// The balance after each row of the cash report's rows, in row order, from `start` on:
// every row adds its pendapatan and takes away its pengeluaran. The screen and the
// printout show the same balances.
QList<Money> cash_balances(const MemTable &kas, Money start);
