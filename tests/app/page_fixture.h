// A shown window whose content panel holds the pages of a page builder, and an item
// table to show in them.
#pragma once

#include "app/u_panel_manager.h"
#include "base/memtable.h"
#include "support/offscreen.h"

#include <QTest>
#include <memory>

class PageFixture : public WidgetTest {
protected:
    void SetUp() override {
        window.resize(1100, 650);
        content = new FlatPanel(&window);
        content->setObjectName("side_content_utama");
        set_align(content, Align::Client);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        builder = std::make_unique<TPanelForm>(content);
        table.add_field("kode", FieldType::String, 30);
        table.add_field("nama", FieldType::String, 100);
        table.add_field("harga_partai", FieldType::Float);
        table.add_field("stok", FieldType::Integer);
        table.add_field("saldo", FieldType::Currency);
    }

    MemTable table{"tbarang"};
    QWidget window;
    FlatPanel *content = nullptr;
    std::unique_ptr<TPanelForm> builder;
};
