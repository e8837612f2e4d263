// Column editor of a page: the page's column specification as one entry per line,
// saved to set_kolom_<page id>.ini in the working directory.
#pragma once

#include <QDialog>
#include <functional>

class MemTable;
class QPlainTextEdit;

class Tf_option_f_transaksi_penjualan_toko : public QDialog {
    Q_OBJECT
public:
    explicit Tf_option_f_transaksi_penjualan_toko(QWidget *parent = nullptr);

    // Set by the opener before showing.
    QString file_kolom;  // "set_kolom_" + page id
    QString id_halaman;  // page id
    QPlainTextEdit *Memo1;

    // Supplied by the page registry: a page's built-in specification, and its memory table.
    static inline std::function<QString(const QString &page_id)> builtin_columns;
    static inline std::function<MemTable *(const QString &page_id)> page_dataset;
    // A field of the page's memory table that is read for the page's own use and never
    // shown: not offered by List available kolom. Null offers every field.
    static inline std::function<bool(const QString &page_id, const QString &field)> kolom_tersembunyi;

    // The memo's lines joined by "," without a trailing comma.
    QString specification() const;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void default_columns();
    void simpan();
    void list_available_kolom();
};
