#include "base/memtable.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

MemTable *kas_table(QObject *owner) {
    auto *t = new MemTable("tkas", owner);
    MemTableData d;
    d.fields = {{"kode", MemFieldType::Text, 25, 0},
                {"saldo", MemFieldType::Decimal, 17, 2},
                {"tanggal", MemFieldType::Date, 10, 0}};
    d.rows = {{QString("K1"), QString("100.00"), QString("2026-01-02")},
              {QString("K2"), QString("-5.50"), std::nullopt}};
    t->set_table_data(d);
    t->open();
    return t;
}

TEST(MemTableStates, PostAndCancelOfEditsAndNewRows) {
    QObject owner;
    MemTable *t = kas_table(&owner);
    EXPECT_TRUE(t->is_open());
    EXPECT_EQ(t->current_row(), 0);
    EXPECT_EQ(t->field(1).type, MemFieldType::Decimal);

    // Setting a value of a browsed row begins an edit; cancel gives the old row back.
    ASSERT_TRUE(t->set_field_value("saldo", QString("1")));
    EXPECT_EQ(t->state(), TableState::Edit);
    EXPECT_EQ(t->original_value(1), QString("100.00"));
    t->cancel();
    EXPECT_EQ(t->state(), TableState::Browse);
    EXPECT_EQ(t->field_text("saldo"), "100.00");

    // A refused post keeps the edit; an allowed one stores it.
    bool allow = false;
    int saved = 0;
    t->before_post = [&](MemTable &) { return allow; };
    t->after_post = [&](MemTable &) { ++saved; };
    t->set_field_value("saldo", QString("7"));
    EXPECT_FALSE(t->post());
    EXPECT_EQ(t->state(), TableState::Edit);
    EXPECT_EQ(t->field_text("saldo"), "7");
    EXPECT_EQ(saved, 0);
    allow = true;
    EXPECT_TRUE(t->post());
    EXPECT_EQ(t->state(), TableState::Browse);
    EXPECT_EQ(t->field_text("saldo"), "7");
    EXPECT_EQ(saved, 1);

    // A new row goes away again on cancel, and stays after a post.
    int inserted = 0;
    t->after_insert = [&](MemTable &m) { ++inserted, m.set_field_value("kode", QString("BARU")); };
    t->insert_row();
    EXPECT_EQ(t->state(), TableState::Insert);
    EXPECT_EQ(t->row_count(), 3);
    EXPECT_EQ(t->field_text("kode"), "BARU");
    EXPECT_FALSE(t->original_value(0).has_value());
    t->cancel();
    EXPECT_EQ(t->row_count(), 2);
    EXPECT_EQ(t->current_row(), 1);
    t->insert_row();
    t->set_field_value("saldo", QString("3"));
    allow = false;
    EXPECT_FALSE(t->post());
    EXPECT_EQ(t->row_count(), 3);
    allow = true;
    EXPECT_TRUE(t->post());
    EXPECT_EQ(inserted, 2);
    EXPECT_EQ(t->text(2, 0), "BARU");

    // Moving to another row stores a pending edit first, and stays when it is refused.
    t->set_current_row(0);
    t->set_field_value("kode", QString("X"));
    allow = false;
    t->set_current_row(1);
    EXPECT_EQ(t->current_row(), 0);
    allow = true;
    t->set_current_row(1);
    EXPECT_EQ(t->current_row(), 1);
    EXPECT_EQ(t->text(0, 0), "X");
}

// Moving the cursor or adding a row ends a pending row as a dataset does: stored when
// something in it changed, dropped when nothing did, so a blank new row never reaches
// the before-post hook (which would send it to the server). Values a new row got while
// it was being added are its start, not a change.
TEST(MemTableStates, AnUntouchedPendingRowIsDroppedNotStoredWhenTheCursorMoves) {
    enum class Then { Insert, MoveToFirst };
    struct Case {
        const char *name;
        bool new_row;     // else an edit of the second row
        bool typed;       // a value changed in the pending row
        Then then;
        int posts;        // before-post calls
        int rows;         // rows afterwards
        const char *k2;   // kode of the second row afterwards
    };
    const Case cases[] = {
        {"untouched new row, then a new row", true, false, Then::Insert, 0, 3, "K2"},
        {"untouched new row, then the first row", true, false, Then::MoveToFirst, 0, 2, "K2"},
        {"typed new row, then a new row", true, true, Then::Insert, 1, 4, "K2"},
        {"typed new row, then the first row", true, true, Then::MoveToFirst, 1, 3, "K2"},
        {"untouched edit, then the first row", false, false, Then::MoveToFirst, 0, 2, "K2"},
        {"typed edit, then the first row", false, true, Then::MoveToFirst, 1, 2, "K9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QObject owner;
        MemTable *t = kas_table(&owner);
        int posts = 0;
        t->before_post = [&](MemTable &) { return ++posts, true; };
        t->after_insert = [](MemTable &m) { m.set_field_value("saldo", QString("0")); };
        t->set_current_row(1);
        if (c.new_row) t->insert_row();
        else t->edit();
        EXPECT_FALSE(t->modified());
        if (c.typed) t->set_field_value("kode", QString(c.new_row ? "K3" : "K9"));
        EXPECT_EQ(t->modified(), c.typed);
        if (c.then == Then::Insert) t->insert_row();
        else t->set_current_row(0);
        EXPECT_EQ(posts, c.posts);
        EXPECT_EQ(t->row_count(), c.rows);
        EXPECT_EQ(t->text(1, 0), c.k2);
        EXPECT_EQ(t->state(), c.then == Then::Insert ? TableState::Insert : TableState::Browse);
        if (c.then == Then::MoveToFirst) EXPECT_EQ(t->current_row(), 0);
    }
}

TEST(MemTableStates, DeleteGoesThroughItsHook) {
    QObject owner;
    MemTable *t = kas_table(&owner);
    bool allow = false;
    int after = 0;
    t->before_delete = [&](MemTable &) { return allow; };
    t->after_delete = [&](MemTable &) { ++after; };
    t->set_current_row(1);
    EXPECT_FALSE(t->delete_row());
    EXPECT_EQ(t->row_count(), 2);
    allow = true;
    EXPECT_TRUE(t->delete_row());
    EXPECT_EQ(t->row_count(), 1);
    EXPECT_EQ(t->current_row(), 0);
    EXPECT_EQ(after, 1);
    // Deleting a row that is being inserted only drops the insert.
    allow = false;
    t->insert_row();
    EXPECT_TRUE(t->delete_row());
    EXPECT_EQ(t->row_count(), 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(t->delete_row() == false);  // the hook refuses the last row
    EXPECT_EQ(t->row_count(), 1);
}

TEST(MemTableStates, FileRoundTripKeepsNullEmptyDatesAndDecimals) {
    QTemporaryDir dir;
    QObject owner;
    MemTable *t = kas_table(&owner);
    t->append_row({QString(""), QString("0.0001"), QString("2026-12-31")});
    const QString path = dir.filePath("kas");
    QString error;
    ASSERT_TRUE(t->save_to_file(path, &error)) << error.toStdString();

    MemTable back("tkas2");
    EXPECT_FALSE(back.open());  // no file name, no fields
    back.set_file_name(path);
    ASSERT_TRUE(back.open()) << back.last_error().toStdString();
    EXPECT_EQ(back.table_data(), t->table_data());
    EXPECT_FALSE(back.value(1, 2).has_value());
    EXPECT_TRUE(back.value(2, 0).has_value());

    // A missing or damaged file leaves the table closed with the reason.
    back.set_file_name(dir.filePath("nothing"));
    EXPECT_FALSE(back.open());
    EXPECT_FALSE(back.is_open());
    EXPECT_FALSE(back.last_error().isEmpty());
}

TEST(MemTableStates, ModelFollowsEditsAndRemovals) {
    QObject owner;
    MemTable *t = kas_table(&owner);
    QSignalSpy changed(t, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(t, &QAbstractItemModel::rowsRemoved);
    t->set_field_value("kode", QString("Z"));
    EXPECT_EQ(t->data(t->index(0, 0)).toString(), "Z");
    t->cancel();
    EXPECT_EQ(t->data(t->index(0, 0)).toString(), "K1");
    EXPECT_GE(changed.count(), 2);
    t->insert_row();
    EXPECT_EQ(t->rowCount(), 3);
    t->cancel();
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(t->rowCount(), 2);
}

}  // namespace
