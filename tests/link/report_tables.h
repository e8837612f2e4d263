// TEMPORARY until the schema script holds these tables: the columns the report
// words read, with the schema's types. Every statement is "if not exists", so it
// is a no-op once the schema creates them.
#pragma once

#include "base/db.h"

#include <stdexcept>

// The caller hands over a connected database and gets back all the tables or an exception.
// Throwing fits suite setup, where a missing table would otherwise show up later as an unrelated
// failure in a report. An existing table keeps the columns it has, so a changed column in this
// list reaches only a database where that table does not exist yet.
inline void buat_tabel_laporan(Db &db) {
    // Flags such as po, receive and cair are the texts 'True' and 'False', not numbers, and their
    // defaults differ: a sale starts with receive 'False', a purchase with 'True'. Amounts left
    // out of an insert become 0.00, except jumlah in return_pembelian and penerimaan_return, which
    // has no default and becomes NULL. itempenjualan has no key, so several lines can share one
    // kode; the other tables refuse a second row with the same kode, or id for the two giro
    // tables. Widths differ too: kas.kode holds 25 characters but penjualan.kode_kas only 15.
    const char *ddl[] = {
        "create table if not exists kas (kode varchar(25) not null default '' primary key, nama varchar(50), saldo decimal(15,2) default '0.00')",
        "create table if not exists penjualan (kode varchar(25) not null default '' primary key, tanggal date, nama_pelanggan varchar(50) default 'Tanpa Nama', alamat_pelanggan varchar(200) default 'Tanpa Alamat', kode_kas varchar(15), subtotal decimal(15,2) default '0.00', diskon varchar(25) default '0', jumlah decimal(15,2) default '0.00', operator varchar(50), jt decimal(15,2) default '0.00', po varchar(5) default 'False', receive varchar(5) default 'False', pembulatan decimal(15,2) default '0.00')",
        "create table if not exists itempenjualan (kode varchar(25), kode_barang varchar(15), nama_barang varchar(35), satuan varchar(25), qty decimal(15,2) default '0.00', harga decimal(15,2) default '0.00', hpp decimal(15,2) default '0.00', diskon_rupiah decimal(15,2) default '0.00')",
        "create table if not exists pembelian (kode varchar(25) not null default '' primary key, tanggal date, supplier varchar(15), kode_kas varchar(15), jumlah decimal(15,2) default '0.00', operator varchar(15), jt decimal(15,2) default '0.00', po varchar(5) default 'False', receive varchar(5) default 'True')",
        "create table if not exists tabungan (kode varchar(25) not null default '' primary key, tanggal date, jumlah decimal(15,2) default '0.00', jenis varchar(10) default 'DEBET', keterangan varchar(50), kode_kas varchar(25))",
        "create table if not exists bayarleasing (kode varchar(50) not null default '' primary key, tanggal date, namapelanggan varchar(75), admleasing decimal(15,2) default '0.00', panjar decimal(15,2) default '0.00', kode_kas varchar(15))",
        "create table if not exists pengeluaran (kode varchar(25) not null default '' primary key, tanggal date, kd_biaya varchar(25), keterangan varchar(50), kode_kas varchar(25), jumlah decimal(15,2) default '0.00', operator varchar(50))",
        "create table if not exists pemasukan (kode varchar(25) not null default '' primary key, tanggal date, kd_biaya varchar(25), keterangan varchar(100), kode_kas varchar(25), jumlah decimal(10,2) default '0.00', operator varchar(50))",
        "create table if not exists tukar_point (kode varchar(25) not null default '' primary key, tanggal date, point_kredit decimal(10,2) default '0.00', operator varchar(50), kode_kas varchar(15))",
        "create table if not exists giroin (id varchar(35) not null default '' primary key, tanggal date, namapelanggan varchar(35), alamatpelanggan varchar(50), jumlah decimal(15,2) default '0.00', cair varchar(5) default 'False', kode_kas varchar(25), tanggalcair date, operator varchar(25))",
        "create table if not exists giroout (id varchar(35) not null default '' primary key, tanggal date, namasupplier varchar(35), alamatsupplier varchar(50), jumlah decimal(15,2) default '0.00', cair varchar(5) default 'False', kode_kas varchar(25), tanggalcair date, operator varchar(25))",
        "create table if not exists hutang (kode varchar(25) not null default '' primary key, tanggal date, supplier varchar(25), jumlah decimal(15,2) default '0.00', kode_kas varchar(25), operator varchar(25))",
        "create table if not exists piutang (kode varchar(25) not null default '' primary key, tanggal date, pelanggan varchar(100), jumlah decimal(15,2) default '0.00', kode_kas varchar(25), operator varchar(25))",
        "create table if not exists return_penjualan (kode varchar(25) not null default '' primary key, tanggal date, no_faktur varchar(15), kode_barang varchar(15), nama_barang varchar(25), qty decimal(10,2) default '0.00', harga decimal(10,2) default '0.00', jumlah decimal(10,2) default '0.00', kode_kas varchar(25), operator varchar(15), hpp decimal(15,2) default '0.00')",
        "create table if not exists return_pembelian (kode varchar(25) not null default '' primary key, tanggal date, supplier varchar(15), jumlah decimal(10,2), kode_kas varchar(25), operator varchar(15))",
        "create table if not exists penerimaan_return (kode varchar(15) not null default '' primary key, tanggal date, kode_return varchar(15), jumlah decimal(10,2), kode_kas varchar(25), operator varchar(25))",
        "create table if not exists mutasikas (kode varchar(25) not null default '' primary key, tanggal date, debet varchar(25), kredit varchar(25), keterangan varchar(50), rupiah decimal(15,2) default '0.00', operator varchar(25))",
    };
    // No table refers to another, so the order of the list is free. The first statement that fails
    // ends the loop with the server's message as the exception text. MariaDB commits each create
    // table at once, so the tables made before the failure stay, and a second call passes over
    // them and goes on from the one that failed.
    for (const char *s : ddl)
        if (!db.exec(s)) throw std::runtime_error(db.error_text().toStdString());
}
