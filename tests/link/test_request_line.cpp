/*
 * Pins the text forms in which requests and replies travel, and the helpers that cut them apart. A
 * request line is built from its fields, read back through markers such as #d# and #k#, and its
 * statements field is then cut into single statements whose first word tells their kind. Replies
 * go the other way: a built line is recognised by its content, and the values in it are stored.
 * The tests share no state, and the expected texts are written out in full, so a moved marker or
 * an extra blank shows up as a failure.
 */
#include "link/request_line.h"
#include "print_qstring.h"

#include <gtest/gtest.h>

namespace {

// A max of 0 means no limit, a negative max gives no pieces, and a positive one keeps that many
// pieces and drops the rest: "a;b;c" with max 1 gives just "a". A separator at the end leaves an
// empty last piece, yet an empty text gives an empty list. An empty separator returns the text
// whole.
TEST(SplitText, CutsAtEverySeparatorWithoutSkippingPieces) {
    struct Case {
        QString sep, text;
        int max;
        QStringList want;
    } cases[] = {
        {";", "a;;b;", 0, {"a", "", "b", ""}},
        {";", "a;;b;", 2, {"a", ""}},
        {";", ";a", 0, {"", "a"}},
        {";", "abc", 0, {"abc"}},
        {";", "", 0, {}},
        {";", "a;b", -1, {}},
        {"", "a;b", 0, {"a;b"}},
        {"~^~", "x~^~y~^~", 0, {"x", "y", ""}},
        {";", "a;b;c", 1, {"a"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(split_text(c.sep, c.text, c.max), c.want) << c.text.toStdString() << " max " << c.max;
}

TEST(TextFunctions, TakeFieldsApart) {
    EXPECT_EQ(text_after_last_semicolon("a;b;c"), "c");
    EXPECT_EQ(text_after_last_semicolon("abc"), "abc");
    EXPECT_EQ(text_before_caret("kategori^nama"), "kategori");
    EXPECT_EQ(text_before_caret("kategori"), "kategori");
    // The part after the caret is trimmed. Without a caret it is empty, while text_before_caret
    // returns the whole text.
    EXPECT_EQ(text_after_caret("kategori^ nama "), "nama");
    EXPECT_EQ(text_after_caret("kategori"), "");
    EXPECT_EQ(text_before_tilde("kas~kategori"), "kas");
    EXPECT_EQ(text_before_tilde("kas"), "kas");
    EXPECT_EQ(text_between_markers("#d#", "#s#", "A#d#2024-01-01#s#kas"), "2024-01-01");
    // An empty end marker means "up to the end of the text". A named end marker that is not found
    // gives an empty result instead of the rest.
    EXPECT_EQ(text_between_markers("#d#", "", "A#d#rest#s#x"), "rest#s#x");
    EXPECT_EQ(text_between_markers("#d#", "#x#", "A#d#rest"), "");
    EXPECT_EQ(text_between_markers("#q#", "#s#", "A#d#rest#s#"), "");
    // The end marker is looked for after the start marker.
    EXPECT_EQ(text_between_markers("#d#", "#s#", "#s#A#d#b#s#"), "b");
}

TEST(TextFunctions, EscapeNewlines) {
    EXPECT_EQ(escape_newlines(""), "0");
    // The pair \r\n turns into a backslash and an n, but a lone \n is dropped, which joins "a" and
    // "b".
    EXPECT_EQ(escape_newlines("a\r\nb"), "a\\nb");
    EXPECT_EQ(escape_newlines("a\nb"), "ab");
    EXPECT_EQ(escape_newlines("plain"), "plain");
}

TEST(ParseRequest, ProtocolLineFields) {
    const ProtocolLine p = parse_request("PESAN#server#d#kasir#k#{-langsung-}#i#INSERT_OK");
    EXPECT_EQ(p.command, "PESAN");
    EXPECT_EQ(p.sender, "server");
    EXPECT_EQ(p.addressee, "kasir");
    EXPECT_EQ(p.code, "{-langsung-}");
    EXPECT_EQ(p.content, "INSERT_OK");
    // Without any marker the whole line is the command and rest stays empty.
    const ProtocolLine bare = parse_request("PING");
    EXPECT_EQ(bare.command, "PING");
    EXPECT_EQ(bare.rest, "");
}

TEST(ParseRequestFields, ResultNamesAndLookups) {
    // A field with semicolons gives its last piece as the result name and no lookups. With tildes
    // the first piece is the result name and the others fill lookup in order, each keeping its
    // caret part for text_after_caret to take off.
    ResultNames r = parse_request_fields("a;b;c");
    EXPECT_EQ(r.hasil, "c");
    for (const QString &l : r.lookup) EXPECT_TRUE(l.isEmpty());

    r = parse_request_fields("kas~kategori^nama~golongan");
    EXPECT_EQ(r.hasil, "kas");
    EXPECT_EQ(r.lookup[0], "kategori^nama");
    EXPECT_EQ(r.lookup[1], "golongan");
    EXPECT_EQ(text_after_caret(r.lookup[1]), "");

    QStringList twelve;
    // n1 becomes the result name and n2 to n11 fill lookup[0] to lookup[9]. n12 has no slot left
    // and must be dropped without replacing an earlier name.
    for (int i = 1; i <= 12; ++i) twelve << QString("n%1").arg(i);
    r = parse_request_fields(twelve.join('~'));
    EXPECT_EQ(r.hasil, "n1");
    EXPECT_EQ(r.lookup[9], "n11");
    for (const QString &l : r.lookup) EXPECT_NE(l, "n12");
}

TEST(RequestLineForms, RoundTripAndRelayShape) {
    // The statement carries "#d#" inside a quoted value, so reading the line back must not take
    // that text for the marker between sender and addressee.
    RequestLine r{"kasir", "server", "{-langsung-}", "kas~kategori^nama", "50", "50", "XML",
                  "select * from kas where nama=\"a#d#b\""};
    const QString line = build_request_line(r);
    EXPECT_EQ(line, "kasir#d#server#k#{-langsung-}#i#kas~kategori^nama#t#50#l#50#s#XML#f#"
                    "select * from kas where nama=\"a#d#b\"");
    const RequestLine back = parse_request_line(line);
    EXPECT_EQ(back.sender, r.sender);
    EXPECT_EQ(back.addressee, r.addressee);
    EXPECT_EQ(back.code, r.code);
    EXPECT_EQ(back.names, r.names);
    EXPECT_EQ(back.offset, r.offset);
    EXPECT_EQ(back.count, r.count);
    EXPECT_EQ(back.format, r.format);
    EXPECT_EQ(back.statements, r.statements);
    // The relayed form puts a command in front and leaves out the request code: the names follow
    // #k# directly and there is no #i#.
    EXPECT_EQ(build_select_out_line(r), "SQL_SELECT_OUT#kasir#d#server#k#kas~kategori^nama#t#50#l#50#s#XML#f#"
                                        "select * from kas where nama=\"a#d#b\"");
    EXPECT_EQ(build_reply_line("server", "kasir", "K1", "INSERT_OK"),
              "PESAN#server#d#kasir#k#K1#i#INSERT_OK");
}

// A ";" outside quotes ends a statement and a "~" there becomes \r, while line breaks in the field
// are dropped. A final ";" adds no empty statement, but "a;;" still keeps the empty one between
// the two. An escaped or doubled quote does not close a value, nor does a quote of the other kind.
TEST(SplitStatements, SplitsOnlyOutsideQuotedValues) {
    struct Case {
        QString field;
        QStringList want;
    } cases[] = {
        {"a;b", {"a", "b"}},
        {"a;b;", {"a", "b"}},
        {"a;;", {"a", ""}},
        {"a;~b;", {"a", "\rb"}},
        {"a\r\n;b\n", {"a", "b"}},
        {"insert into t values (\"x;y\");b", {"insert into t values (\"x;y\")", "b"}},
        {"insert into t values ('x~y');b", {"insert into t values ('x~y')", "b"}},
        {"insert into t values (\"a\\\";b\");c", {"insert into t values (\"a\\\";b\")", "c"}},
        {"insert into t values (\"a\"\";b\");c", {"insert into t values (\"a\"\";b\")", "c"}},
        {"insert into t values (\"it's;\");c~d", {"insert into t values (\"it's;\")", "c\rd"}},
        {"", {}},
    };
    for (const Case &c : cases) EXPECT_EQ(split_statements(c.field), c.want) << c.field.toStdString();
}

// The word counts only once a blank follows it, so a bare "COMMIT" gives an empty text. \r is a
// blank too, which matters because split_statements can put one at the start of a statement.
TEST(FirstWord, UpperCasedWordBeforeTheFirstBlank) {
    struct Case {
        QString statement, want;
    } cases[] = {
        {"select * from x", "SELECT"},
        {"\rinsert into x", "INSERT"},
        {"  delete from x where a", "DELETE"},
        {"COMMIT", ""},
        {"", ""},
        {"   ", ""},
        {"update\rx set a=1", "UPDATE"},
    };
    for (const Case &c : cases) EXPECT_EQ(first_word(c.statement), c.want) << c.statement.toStdString();
}

TEST(CodeLogin, SplitsAndMasksTheCarriedPassword) {
    CodeLogin l = split_code_login("[EMP01#rahasia]REQ77");
    EXPECT_TRUE(l.present);
    EXPECT_EQ(l.employee, "EMP01");
    EXPECT_EQ(l.password, "rahasia");
    EXPECT_EQ(l.code, "REQ77");
    l = split_code_login("REQ77");
    EXPECT_FALSE(l.present);
    EXPECT_EQ(l.code, "REQ77");

    // Only the password is taken out. Brackets, employee and "#" stay, so the masked line keeps
    // its shape, and a line without a login comes back unchanged.
    const QString line = "WEB-P2P!x#d#srv#k#[EMP01#rahasia]REQ77#i#a#t#0#l#0#s#JSON#f#select 1 from x";
    const QString masked = mask_code_password(line);
    EXPECT_FALSE(masked.contains("rahasia"));
    EXPECT_EQ(masked, "WEB-P2P!x#d#srv#k#[EMP01#]REQ77#i#a#t#0#l#0#s#JSON#f#select 1 from x");
    EXPECT_EQ(mask_code_password("a#d#b#k#{-langsung-}#i#x"), "a#d#b#k#{-langsung-}#i#x");
}

TEST(ValueReplies, StoresTakeRepliesApart) {
    // One ValueReplies takes several replies, each kind filling its own field. SQL_RESULT values
    // are parted by "~^~" and LAPORAN_SQL values by ";". The return value tells whether the
    // content was a value reply at all, so INSERT_OK gives false.
    ValueReplies v;
    EXPECT_TRUE(store_value_reply("PESAN#server#d#kasir#k#c#i#SQL_RESULT#s#a~^~b~^~0", v));
    EXPECT_EQ(v.sql_result_values, (QStringList{"a", "b", "0"}));
    EXPECT_TRUE(store_value_reply("PESAN#server#d#kasir#k#c#i#LAPORAN_SQL#s#12;3", v));
    EXPECT_EQ(v.report_result_values, (QStringList{"12", "3"}));
    EXPECT_TRUE(store_value_reply("PESAN#server#d#kasir#k#c#i#SELECT_SQL_CUSTOM_OK#PJ-0001", v));
    EXPECT_EQ(v.custom_select_value, "PJ-0001");
    EXPECT_FALSE(store_value_reply("PESAN#server#d#kasir#k#c#i#INSERT_OK", v));
}

TEST(ReplyVocabulary, ExactTexts) {
    // Peers match these texts literally.
    EXPECT_EQ(reply::all_ok, "ALL_PROCCESS_OK");
    EXPECT_EQ(reply::kode_web_invalid, "PERINTAH_SQL_INVALID kode 12");
    EXPECT_EQ(reply::sql_error, "PERINTAH_SQL_INVALID :");
    EXPECT_EQ(reply::kode_sudah_input, "KODE_REQ_SUDAH_INPUT#");
    EXPECT_EQ(reply::tanpa_file_selesai, "PROSES_TANPA_FILE_SELESAI");
    EXPECT_EQ(reply::kode_langsung, "{-langsung-}");
}

}  // namespace
