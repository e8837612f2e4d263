/*
 * Checks the writers that turn a table in memory into JSON, DataTables JSON, an HTML table or
 * select options, and the saving of such text to disk. Each writer has its own rules for numbers,
 * nulls, escaping and row breaks, so whole outputs are compared. The number separators are a
 * setting shared by the tests, and the one that changes it puts it back.
 */
#include "base/number_format.h"
#include "link/result_files.h"
#include "print_qstring.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

MemTableData table(std::vector<std::vector<DbValue>> rows) {
    MemTableData t;
    // One column of each kind used here; a row must give its values in this order, with
    // std::nullopt for null.
    t.fields = {{"kode_barang", MemFieldType::Text, 25, 0}, {"harga", MemFieldType::Decimal, 15, 2},
                {"qty", MemFieldType::Integer, 11, 0}};
    t.rows = std::move(rows);
    return t;
}

TEST(WebWriters, NoRows) {
    const MemTableData t = table({});
    EXPECT_EQ(dataset_to_json(t), "[]");
    // Without rows the DataTables writer gives an empty text, not an object with an empty data
    // list. The HTML writer still writes its header.
    EXPECT_EQ(dataset_to_datatables_json(t, "0"), "");
    EXPECT_EQ(dataset_to_html_table(t),
              "<table class=\"hovertable\"><tr><th>KODE BARANG</th><th>HARGA</th><th>QTY</th></tr></table>");
    EXPECT_EQ(dataset_to_select_options(t), "");
}

TEST(WebWriters, RowsSeparatorsAndNumbers) {
    const MemTableData t = table({{"A", "2500.5", "3"}, {"B", "1234567.125", std::nullopt}});
    EXPECT_EQ(dataset_to_json(t), "[{\"kode_barang\":\"A\",\"harga\":\"2500.50\",\"qty\":\"3\"},\r"
                                  "{\"kode_barang\":\"B\",\"harga\":\"1234567.13\",\"qty\":\"\"}]");
    // The totals come from the second argument, not from the rows at hand: 12 is reported for two
    // rows.
    EXPECT_EQ(dataset_to_datatables_json(t, "12"),
              "{\"draw\"__DRAW,\"recordsTotal\":12,\"recordsFiltered\":12,\"data\":["
              "[\"A\",\"2,500.5\",\"3\"],\r[\"B\",\"1,234,567.13\",\"\"]]}");
    EXPECT_EQ(dataset_to_html_table(t),
              "<table class=\"hovertable\"><tr><th>KODE BARANG</th><th>HARGA</th><th>QTY</th></tr>"
              "<tr><td>A</td><td>2.500.5</td><td>3</td></tr>\r\n"
              "<tr><td>B</td><td>1.234.567.13</td><td></td></tr></table>");
    EXPECT_EQ(dataset_to_select_options(t),
              "<option value=\"A\">2500.5</option>\r<option value=\"B\">1234567.125</option>\r");
}

TEST(WebWriters, PlainJsonPointWhateverTheSeparators) {
    const NumberSeparators saved = number_separators();
    // The first separator is the decimal one and the second groups thousands, so 2500.5 reads
    // "2.500,5" for DataTables. Plain JSON must keep its point.
    set_number_separators({',', '.'});
    const MemTableData t = table({{"A", "2500.5", "1"}});
    EXPECT_EQ(dataset_to_json(t), "[{\"kode_barang\":\"A\",\"harga\":\"2500.50\",\"qty\":\"1\"}]");
    EXPECT_EQ(dataset_to_datatables_json(t, "1"),
              "{\"draw\"__DRAW,\"recordsTotal\":1,\"recordsFiltered\":1,\"data\":[[\"A\",\"2.500,5\",\"1\"]]}");
    // The setting outlives this test; left changed, it would break tests that expect "2,500.5".
    set_number_separators(saved);
}

TEST(WebWriters, TextIsEscapedForItsReader) {
    MemTableData t;
    t.fields = {{"kode", MemFieldType::Text, 10, 0}, {"nama", MemFieldType::Text, 50, 0}};
    t.rows = {{"K\"1", "a\\b <i>&\"x\"\r\n"}};
    // JSON keeps the quote (escaped), DataTables drops it; both stay valid JSON.
    EXPECT_EQ(dataset_to_json(t), "[{\"kode\":\"K\\\"1\",\"nama\":\"a\\\\b <i>&\\\"x\\\"\\r\\n\"}]");
    EXPECT_EQ(dataset_to_datatables_json(t, "1"),
              "{\"draw\"__DRAW,\"recordsTotal\":1,\"recordsFiltered\":1,\"data\":[[\"K1\",\"a\\\\b <i>&x\\r\\n\"]]}");
    EXPECT_EQ(dataset_to_html_table(t),
              "<table class=\"hovertable\"><tr><th>KODE</th><th>NAMA</th></tr>"
              "<tr><td>K&quot;1</td><td>a\\b &lt;i&gt;&amp;&quot;x&quot;\r\n</td></tr></table>");
    EXPECT_EQ(dataset_to_select_options(t),
              "<option value=\"K&quot;1\">a\\b &lt;i&gt;&amp;&quot;x&quot;\r\n</option>\r");
    // With a single column left, that column serves as both the option's value and its label.
    t.fields.pop_back();
    for (auto &r : t.rows) r.pop_back();
    EXPECT_EQ(dataset_to_select_options(t), "<option value=\"K&quot;1\">K&quot;1</option>\r");
}

TEST(SaveTextToFile, ReplacesAndReportsFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.json");
    ASSERT_TRUE(save_text_to_file(path, "a longer first text"));
    // The second text is shorter, so bytes left over from the first would show.
    ASSERT_TRUE(save_text_to_file(path, "ü"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xc3\xbc"));
    QString error;
    EXPECT_FALSE(save_text_to_file(dir.filePath("no/such/dir/x"), "a", &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
