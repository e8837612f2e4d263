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
        table.add_field("kode", MemFieldType::Text, 30);
        table.add_field("nama", MemFieldType::Text, 100);
        table.add_field("harga_partai", MemFieldType::Float);
        table.add_field("stok", MemFieldType::Integer);
        table.add_field("saldo", MemFieldType::Decimal, 15);
        table.add_field("diskon", MemFieldType::Decimal, 15, 2);
    }

    MemTable table{"tbarang"};
    QWidget window;
    FlatPanel *content = nullptr;
    std::unique_ptr<TPanelForm> builder;
};
