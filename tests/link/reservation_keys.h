// Suites that issue codes build on an upgraded database: the upgrade gives the
// reservation tables their unique key.
#pragma once

#include "base/db.h"
#include "data/schema_upgrade.h"

#include <stdexcept>

inline void add_reservation_keys(Db &db) {
    QString error;
    if (!update_database(db, &error)) throw std::runtime_error(error.toStdString());
    for (const char *table : {"request", "request_faktur_penjualan"}) {
        DbResult r;
        if (!db.query(QString("show index from `") + table + "` where key_name='kode' and non_unique=0", r) ||
            r.rows.empty())
            throw std::runtime_error(std::string("no unique key on ") + table);
    }
}
