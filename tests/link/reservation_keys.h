// The unique keys the schema upgrade gives the reservation tables; suites that
// issue codes build on a database that has them.
#pragma once

#include "base/db.h"

#include <stdexcept>

inline void add_reservation_keys(Db &db) {
    for (const char *sql : {"ALTER TABLE request ADD UNIQUE KEY kode (kode)",
                            "ALTER TABLE request_faktur_penjualan ADD UNIQUE KEY kode (kode)"})
        if (!db.exec(sql)) throw std::runtime_error(db.error_text().toStdString());
}
