#include "link/command_registry.h"

#include "print_qstring.h"

#include <gtest/gtest.h>

namespace {

// A statement is a word when it begins with it (or, for some words, is it), whatever
// the case and the blanks around it, and however long the rest of the statement is.
TEST(CommandRegistry, FindsTheWordAStatementBeginsWithOrIs) {
    const CommandRegistry registry;
    const QString tail(600, QChar('x'));
    struct Case {
        WordKind kind;
        QString statement;
        QString word;  // empty: no word
    } cases[] = {
        {WordKind::Select, "SELECT KODE PENJUALAN BARU", "SELECT KODE PENJUALAN BARU"},
        {WordKind::Select, "  select kode penjualan baru \t", "SELECT KODE PENJUALAN BARU"},
        // An equal word does not take a statement that goes on past it.
        {WordKind::Select, "SELECT KODE PENJUALAN BARU X", ""},
        {WordKind::Select, "SELECT KODE PENJUALAN BARU" + tail, ""},
        // "ß" upper-cases to two letters: the statement grows past the word.
        {WordKind::Select, "SELECT KODE PENJUALAN BARUß", ""},
        // A long-s upper-cases to a plain S, as the server's reading would not, but as
        // the words have always been read.
        {WordKind::Select, "ſelect kode penjualan baru", "SELECT KODE PENJUALAN BARU"},
        {WordKind::Select, "select view_tabel_barang#899000123" + tail, "SELECT VIEW_TABEL_BARANG"},
        {WordKind::Select, "Select Laporan_Gaji_Karyawan_P2P#" + tail, "SELECT LAPORAN_GAJI_KARYAWAN_P2P"},
        {WordKind::Delete, "delete penjualan_barang_angsur#R43-1", "DELETE PENJUALAN_BARANG"},
        {WordKind::Update, "update item_penjualan_barang" + tail, "UPDATE ITEM_PENJUALAN_BARANG"},
        // The kind decides: a select word is no delete word.
        {WordKind::Delete, "SELECT KODE PENJUALAN BARU", ""},
        {WordKind::Select, "select kode from barang", ""},
        {WordKind::Select, "", ""},
        {WordKind::Select, "   ", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement.left(60).toStdString());
        const CommandWord *w = registry.find(c.kind, c.statement);
        EXPECT_EQ(w ? w->word : QString(), c.word);
    }
}

// Every word of the vocabulary is found, in any case and followed by any text when
// it is a beginning; the longest words too.
TEST(CommandRegistry, FindsEveryWordOfTheVocabulary) {
    const CommandRegistry registry;
    for (const CommandWord &w : registry.words()) {
        SCOPED_TRACE(w.word.toStdString());
        const CommandWord *lower = registry.find(w.kind, w.word.toLower());
        ASSERT_NE(lower, nullptr);
        EXPECT_EQ(lower->word.left(w.word.size()), w.word.left(lower->word.size()));
        if (w.match == WordMatch::StartsWith) {
            const CommandWord *longer = registry.find(w.kind, w.word + QString(300, QChar('9')));
            ASSERT_NE(longer, nullptr);
            EXPECT_TRUE(w.word.startsWith(longer->word));
        }
    }
}

}  // namespace
