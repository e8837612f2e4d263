// What each list page of the side menu shows: its title, its list statement with the
// operator filter of the transaction pages, the result names of its opening request,
// and the statements of its search and period lists. Knows no widget; every value
// typed or chosen by the user goes through the quoting helper.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

struct DataWindowEntry {
    QString page_id;
    QString title;
    // Master pages: the whole statement. Transaction pages: the prefix that the
    // operator filter and the order clause follow.
    QString sql;
    // Result names of the opening request (without the rights check's own name).
    QString names;
    // Operator filter of a transaction page: 'A' (" and ..."), 'B' (" where v. ..."),
    // 'C' (" where ..."); 0 on master pages.
    char filter = 0;
};

// The entry of a list page id, or null.
const DataWindowEntry *data_window_entry(const QString &page_id);

// The page's list statement: master pages as listed, transaction pages with the
// operator filter unless all_operators (the user may see other operators' documents).
QString data_window_base_sql(const DataWindowEntry &e, const QString &user, bool all_operators);

// The rights command word that begins every list request of a page.
QString rights_statement(const QString &user, const QString &right_column);

// The opening operator filter of form A, B or C; empty when all_operators.
QString operator_filter(char form, const QString &user, bool all_operators);

// The 111 columns of the item page's statement, as "kode,nama,...".
const QString &item_page_fields();

// The kind of sale of a sales page ("PENJUALAN TOKO" ...), empty for other pages.
QString sales_kind(const QString &page_id);

// What a search needs to know of its page.
struct SearchInput {
    QString page_id;
    QString text;               // as typed
    QString current_statement;  // the page's current statement (expense page)
    bool tree_visible = false;  // item page: the category tree is shown
    QString kategori, golongan; // item page: chosen in the tree
    QString user;
    bool all_operators = false;
};
struct SearchStatement {
    QString statement;
    // The expense page's current statement without its rights check, written back to
    // the page before the search runs.
    QString trimmed_current;
};
// The search statement of a page (without the rights check in front of it).
SearchStatement search_statement(const SearchInput &in);

enum class PeriodList { HariIni, ByPeriode, Semua };
// The statement of a period list of a transaction page; empty for a page without
// period lists.
QString period_statement(const QString &page_id, PeriodList kind, const QDate &today, const QDate &from,
                         const QDate &to, const QString &user, bool all_operators);
// A column the page's lists read beside each row for the guard of its delete, not to be
// shown: the column editor does not offer it.
bool kolom_penjaga(const QString &page_id, const QString &field);
// Whether the page's popup has the period lists, and the shipping entry.
bool has_period_lists(const QString &page_id);
bool has_shipping_entry(const QString &page_id);

// Pages whose Tambah and Edit open an editor on the page's own memory table.
const QStringList &halaman_dengan_editor();
// Pages whose Tambah opens a document form of its own, which saves with F8 and stays
// open for the next document: the till of each kind of sale, the purchase form and the
// receivable payment (the giro is entered from that payment form).
const QStringList &halaman_dengan_form_dokumen();
