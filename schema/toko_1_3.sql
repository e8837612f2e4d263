-- Schema of the shop database with its seed rows. Runs inside the database selected
-- on the connection; statements end with ";" and no value contains one.

CREATE TABLE `absensi` (
  `tanggal` date Default NULL,
  `kode` varchar(50) Default NULL,
  `nama` varchar(50) Default NULL,
  `masuk` datetime Default NULL,
  `pulang` datetime Default NULL,
  `keterangan` varchar(50) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `area` (
  `kode` varchar(50) NOT NULL  Default ''
) ENGINE=InnoDB;
ALTER TABLE area ADD PRIMARY KEY (`kode`);

CREATE TABLE `atur_nota` (
  `item` varchar(50) Default NULL,
  `posisi` varchar(50) Default NULL
) ENGINE=InnoDB;
INSERT INTO atur_nota VALUES ("nama",""),
("alamat",""),
("telp",""),
("faktur",""),
("pembayaran",""),
("jt",""),
("barang",""),
("subtotal","30"),
("lebar","40");

CREATE TABLE `auto_respon_custom` (
  `pesan` varchar(100) NOT NULL  Default '',
  `balasan` text
) ENGINE=InnoDB;
ALTER TABLE auto_respon_custom ADD PRIMARY KEY (`pesan`);

CREATE TABLE `bank` (
  `kode` varchar(50) NOT NULL  Default '',
  `beban` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;
ALTER TABLE bank ADD PRIMARY KEY (`kode`);
INSERT INTO bank VALUES ("BANK BCA","0"),
("BANK BNI","0"),
("BANK BRI","0"),
("BANK MANDIRI","0");

CREATE TABLE `barang` (
  `kode` varchar(25) NOT NULL  Default '',
  `nama` varchar(50) Default NULL,
  `kategori` varchar(50) Default NULL,
  `golongan` varchar(50) Default NULL,
  `subgolongan1` varchar(50) Default NULL,
  `subgolongan2` varchar(50) Default NULL,
  `satuanbeli` varchar(25) Default 'PCS',
  `satuan` varchar(25) Default 'PCS',
  `satuan2` varchar(25) Default NULL,
  `satuan3` varchar(25) Default NULL,
  `satuan4` varchar(25) Default NULL,
  `isi` decimal(15,2) Default '1.00',
  `isi2` decimal(15,2) Default '1.00',
  `isi3` decimal(15,2) Default '1.00',
  `isi4` decimal(15,2) Default '1.00',
  `elektrik` varchar(5) Default 'False',
  `sn` varchar(5) Default 'False',
  `master` varchar(15) Default NULL,
  `tr_saldo` varchar(5) Default 'False',
  `nol_price` varchar(5) Default 'False',
  `nol_price_diskon` varchar(5) Default 'False',
  `toko` decimal(10,2) Default '0.00',
  `gudang` decimal(15,2) Default '0.00',
  `hpp` decimal(10,2) Default '0.00',
  `harga_toko` decimal(10,2) Default '0.00',
  `harga_toko2` decimal(15,2) Default '0.00',
  `harga_toko3` decimal(15,2) Default '0.00',
  `harga_toko4` decimal(15,2) Default '0.00',
  `harga_partai` decimal(10,2) Default '0.00',
  `harga_partai2` decimal(15,2) Default '0.00',
  `harga_partai3` decimal(15,2) Default '0.00',
  `harga_partai4` decimal(15,2) Default '0.00',
  `harga_cabang` decimal(10,2) Default '0.00',
  `harga_cabang2` decimal(15,2) Default '0.00',
  `harga_cabang3` decimal(15,2) Default '0.00',
  `harga_cabang4` decimal(15,2) Default '0.00',
  `diskon` decimal(10,2) Default '0.00',
  `point` decimal(10,2) Default '0.00',
  `point_m` decimal(10,2) Default '0.00',
  `jenis` varchar(25) Default 'BARANG',
  `sinkron` varchar(5) Default 'False',
  `stokmin` decimal(15,2) Default '0.00',
  `stokmax` decimal(15,2) Default '0.00',
  `warningstok` decimal(15,2) Default '0.00',
  `jenis_point` varchar(10) Default 'Standart',
  `point_k1` decimal(10,2) Default '0.00',
  `point_k2` decimal(10,2) Default '0.00',
  `gambar` varchar(200) Default NULL,
  `harga_karyawan` decimal(15,2) Default '0.00',
  `harga_member` decimal(15,2) Default '0.00',
  `ukuran` varchar(15) Default NULL,
  `supplier` varchar(15) Default NULL,
  `pajak` varchar(15) Default NULL,
  `kode_barcode` varchar(25) Default NULL,
  `kode_barcode2` varchar(25) Default NULL,
  `kode_barcode3` varchar(25) Default NULL,
  `kode_barcode4` varchar(25) Default NULL,
  `diskon2` decimal(15,2) Default '0.00',
  `gambar2` varchar(200) Default NULL,
  `margin_toko` decimal(3,2) Default '0.00',
  `margin_toko2` decimal(15,2) Default '0.00',
  `margin_toko3` decimal(15,2) Default '0.00',
  `margin_toko4` decimal(15,2) Default '0.00',
  `margin_partai` decimal(3,2) Default '0.00',
  `margin_partai2` decimal(15,2) Default '0.00',
  `margin_partai3` decimal(15,2) Default '0.00',
  `margin_partai4` decimal(15,2) Default '0.00',
  `margin_cabang` decimal(3,2) Default '0.00',
  `margin_cabang2` decimal(15,2) Default '0.00',
  `margin_cabang3` decimal(15,2) Default '0.00',
  `margin_cabang4` decimal(15,2) Default '0.00',
  `tgl_terakhir` date Default NULL,
  `tampil` char(1) Default '0',
  `diskon_beli` varchar(15) Default '0',
  `warna` varchar(25) Default NULL,
  `sudah_ppn` varchar(5) Default 'False',
  `nilaippn` decimal(15,2) Default '0.00',
  `expired` date Default NULL,
  `ket` varchar(200) Default NULL,
  `ada_expired_date` varchar(5) Default 'False',
  `paket` varchar(5) Default 'False',
  `diskon_toko` varchar(15) Default '0',
  `diskon_partai` varchar(15) Default '0',
  `diskon_cabang` varchar(15) Default '0',
  `komisi_spg` varchar(5) Default 'True',
  `lokasi` varchar(25) Default NULL,
  `merk` varchar(15) Default NULL,
  `cek` varchar(5) Default 'False',
  `tipe_disc_member` varchar(15) Default NULL,
  `jum_diskon_member` decimal(15,2) Default '0.00',
  `jum_komisi_sales` decimal(15,2) Default '0.00',
  `harga_terakhir` decimal(15,2) Default '0.00',
  `keterangan_foto` varchar(35) Default NULL,
  `nama2` varchar(50) Default NULL,
  `nama3` varchar(50) Default NULL,
  `nama4` varchar(50) Default NULL,
  `toko_rusak` decimal(15,2) Default '0.00',
  `gudang_rusak` decimal(15,2) Default '0.00',
  `stokmin_gudang` decimal(15,2) Default '0.00',
  `stokmax_gudang` decimal(15,2) Default '0.00',
  `sisa_average` decimal(15,2) Default '0.00',
  `harga_lain` decimal(15,2) Default '0.00',
  `harga_lain2` decimal(15,2) Default '0.00',
  `harga_lain3` decimal(15,2) Default '0.00',
  `margin_lain` decimal(15,2) Default '0.00',
  `margin_lain2` decimal(15,2) Default '0.00',
  `margin_lain3` decimal(15,2) Default '0.00',
  `margin_lain4` decimal(15,2) Default '0.00',
  `harga_lain4` decimal(15,2) Default '0.00',
  `diskon_lain` decimal(15,2) Default '0.00',
  `stok_by_ukuran_warna` varchar(5) Default 'False',
  `ket_tambahan` text,
  `item_description` text,
  `tampil_diwebsite` varchar(5) Default 'False',
  `format_sms` varchar(35) Default NULL,
  `no_hp_server` varchar(20) Default NULL
) ENGINE=InnoDB;
ALTER TABLE barang ADD PRIMARY KEY (`kode`);
ALTER TABLE barang ADD INDEX `kode_barcode` (`kode_barcode`);
ALTER TABLE barang ADD INDEX `kode_barcode2` (`kode_barcode2`);
ALTER TABLE barang ADD INDEX `kode_barcode3` (`kode_barcode3`);
ALTER TABLE barang ADD INDEX `kode_barcode4` (`kode_barcode4`);
INSERT INTO barang VALUES ("BRG001","SABUN MANDI 100GR","SABUN","UMUM",NULL,NULL,"PCS","PCS",NULL,NULL,NULL,"1.00","1.00","1.00","1.00","False","False",NULL,"False","False","False","100.00","0.00","2500","3000","0.00","0.00","0.00","2900","0.00","0.00","0.00","2950","0.00","0.00","0.00","0.00","0.00","0.00","BARANG","False","0.00","0.00","0.00","Standart","0.00","0.00",NULL,"0.00","0.00",NULL,"001",NULL,"8991001000011",NULL,NULL,NULL,"0.00",NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","2013-01-02","0","0",NULL,"False","0.00",NULL,NULL,"False","False","0","0","0","True",NULL,NULL,"False",NULL,"0.00","0.00","0.00",NULL,NULL,NULL,NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","False",NULL,NULL,"False",NULL,NULL),
("BRG002","PASTA GIGI 75GR","SABUN","UMUM",NULL,NULL,"PCS","PCS",NULL,NULL,NULL,"1.00","1.00","1.00","1.00","False","False",NULL,"False","False","False","100.00","0.00","6000","7500","0.00","0.00","0.00","7200","0.00","0.00","0.00","7300","0.00","0.00","0.00","0.00","0.00","0.00","BARANG","False","0.00","0.00","0.00","Standart","0.00","0.00",NULL,"0.00","0.00",NULL,"001",NULL,"8991001000028",NULL,NULL,NULL,"0.00",NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","2013-01-02","0","0",NULL,"False","0.00",NULL,NULL,"False","False","0","0","0","True",NULL,NULL,"False",NULL,"0.00","0.00","0.00",NULL,NULL,NULL,NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","False",NULL,NULL,"False",NULL,NULL),
("BRG003","MIE INSTAN GORENG","MAKANAN","UMUM",NULL,NULL,"PCS","PCS",NULL,NULL,NULL,"1.00","1.00","1.00","1.00","False","False",NULL,"False","False","False","100.00","0.00","2200","2700","0.00","0.00","0.00","2600","0.00","0.00","0.00","2650","0.00","0.00","0.00","0.00","0.00","0.00","BARANG","False","0.00","0.00","0.00","Standart","0.00","0.00",NULL,"0.00","0.00",NULL,"001",NULL,"8991001000035",NULL,NULL,NULL,"0.00",NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","2013-01-02","0","0",NULL,"False","0.00",NULL,NULL,"False","False","0","0","0","True",NULL,NULL,"False",NULL,"0.00","0.00","0.00",NULL,NULL,NULL,NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","False",NULL,NULL,"False",NULL,NULL),
("BRG004","BERAS 5KG","SEMBAKO","UMUM",NULL,NULL,"SAK","SAK",NULL,NULL,NULL,"1.00","1.00","1.00","1.00","False","False",NULL,"False","False","False","100.00","0.00","55000","62000","0.00","0.00","0.00","60000","0.00","0.00","0.00","61000","0.00","0.00","0.00","0.00","0.00","0.00","BARANG","False","0.00","0.00","0.00","Standart","0.00","0.00",NULL,"0.00","0.00",NULL,"001",NULL,"8991001000042",NULL,NULL,NULL,"0.00",NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","2013-01-02","0","0",NULL,"False","0.00",NULL,NULL,"False","False","0","0","0","True",NULL,NULL,"False",NULL,"0.00","0.00","0.00",NULL,NULL,NULL,NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","False",NULL,NULL,"False",NULL,NULL),
("BRG005","GULA PASIR 1KG","SEMBAKO","UMUM",NULL,NULL,"KG","KG",NULL,NULL,NULL,"1.00","1.00","1.00","1.00","False","False",NULL,"False","False","False","100.00","0.00","12500","14000","0.00","0.00","0.00","13500","0.00","0.00","0.00","13800","0.00","0.00","0.00","0.00","0.00","0.00","BARANG","False","0.00","0.00","0.00","Standart","0.00","0.00",NULL,"0.00","0.00",NULL,"001",NULL,"8991001000059",NULL,NULL,NULL,"0.00",NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","2013-01-02","0","0",NULL,"False","0.00",NULL,NULL,"False","False","0","0","0","True",NULL,NULL,"False",NULL,"0.00","0.00","0.00",NULL,NULL,NULL,NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","False",NULL,NULL,"False",NULL,NULL),
("BRG006","MINYAK GORENG 1L","SEMBAKO","UMUM",NULL,NULL,"BTL","BTL",NULL,NULL,NULL,"1.00","1.00","1.00","1.00","False","False",NULL,"False","False","False","100.00","0.00","14000","16000","0.00","0.00","0.00","15500","0.00","0.00","0.00","15800","0.00","0.00","0.00","0.00","0.00","0.00","BARANG","False","0.00","0.00","0.00","Standart","0.00","0.00",NULL,"0.00","0.00",NULL,"001",NULL,"8991001000066",NULL,NULL,NULL,"0.00",NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","2013-01-02","0","0",NULL,"False","0.00",NULL,NULL,"False","False","0","0","0","True",NULL,NULL,"False",NULL,"0.00","0.00","0.00",NULL,NULL,NULL,NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","False",NULL,NULL,"False",NULL,NULL),
("BRG007","AIR MINERAL 600ML","MINUMAN","UMUM",NULL,NULL,"BTL","BTL",NULL,NULL,NULL,"1.00","1.00","1.00","1.00","False","False",NULL,"False","False","False","100.00","0.00","2000","3000","0.00","0.00","0.00","2700","0.00","0.00","0.00","2800","0.00","0.00","0.00","0.00","0.00","0.00","BARANG","False","0.00","0.00","0.00","Standart","0.00","0.00",NULL,"0.00","0.00",NULL,"001",NULL,"8991001000073",NULL,NULL,NULL,"0.00",NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","2013-01-02","0","0",NULL,"False","0.00",NULL,NULL,"False","False","0","0","0","True",NULL,NULL,"False",NULL,"0.00","0.00","0.00",NULL,NULL,NULL,NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","False",NULL,NULL,"False",NULL,NULL),
("BRG008","TEH KOTAK 300ML","MINUMAN","UMUM",NULL,NULL,"PCS","PCS",NULL,NULL,NULL,"1.00","1.00","1.00","1.00","False","False",NULL,"False","False","False","100.00","0.00","3000","4000","0.00","0.00","0.00","3700","0.00","0.00","0.00","3800","0.00","0.00","0.00","0.00","0.00","0.00","BARANG","False","0.00","0.00","0.00","Standart","0.00","0.00",NULL,"0.00","0.00",NULL,"001",NULL,"8991001000080",NULL,NULL,NULL,"0.00",NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","2013-01-02","0","0",NULL,"False","0.00",NULL,NULL,"False","False","0","0","0","True",NULL,NULL,"False",NULL,"0.00","0.00","0.00",NULL,NULL,NULL,NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","False",NULL,NULL,"False",NULL,NULL),
("BRG009","BUKU TULIS 38 LBR","ALAT TULIS","UMUM",NULL,NULL,"PCS","PCS",NULL,NULL,NULL,"1.00","1.00","1.00","1.00","False","False",NULL,"False","False","False","100.00","0.00","3000","4000","0.00","0.00","0.00","3600","0.00","0.00","0.00","3800","0.00","0.00","0.00","0.00","0.00","0.00","BARANG","False","0.00","0.00","0.00","Standart","0.00","0.00",NULL,"0.00","0.00",NULL,"001",NULL,"8991001000097",NULL,NULL,NULL,"0.00",NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","2013-01-02","0","0",NULL,"False","0.00",NULL,NULL,"False","False","0","0","0","True",NULL,NULL,"False",NULL,"0.00","0.00","0.00",NULL,NULL,NULL,NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","False",NULL,NULL,"False",NULL,NULL),
("BRG010","PULPEN HITAM","ALAT TULIS","UMUM",NULL,NULL,"PCS","PCS",NULL,NULL,NULL,"1.00","1.00","1.00","1.00","False","False",NULL,"False","False","False","100.00","0.00","1500","2500","0.00","0.00","0.00","2200","0.00","0.00","0.00","2300","0.00","0.00","0.00","0.00","0.00","0.00","BARANG","False","0.00","0.00","0.00","Standart","0.00","0.00",NULL,"0.00","0.00",NULL,"001",NULL,"8991001000103",NULL,NULL,NULL,"0.00",NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","2013-01-02","0","0",NULL,"False","0.00",NULL,NULL,"False","False","0","0","0","True",NULL,NULL,"False",NULL,"0.00","0.00","0.00",NULL,NULL,NULL,NULL,"0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","0.00","False",NULL,NULL,"False",NULL,NULL);

CREATE TABLE `barang_diskon` (
  `kode` varchar(25) Default NULL,
  `operator` varchar(10) Default 'Antara',
  `jum1` decimal(15,2) Default '0.00',
  `jum2` decimal(15,2) Default '0.00',
  `pilihan` varchar(20) Default 'Harga',
  `nilai` decimal(15,2) Default '0.00',
  `periode_mulai` date Default NULL,
  `periode_sampai` date Default NULL,
  `kode_barang` varchar(25) Default NULL,
  `qty` decimal(15,2) Default '0.00',
  `harga` decimal(15,2) Default '0.00',
  `nama_barang` varchar(50) Default NULL,
  `ada_periode` varchar(5) Default 'False',
  `diskon` decimal(15,2) Default '0.00',
  `global` varchar(5) Default 'False',
  `jenis_global` varchar(25) Default 'Total Penjualan',
  `isi` int(3) Default NULL,
  `satuan` varchar(25) Default NULL,
  `cek` varchar(5) Default 'False',
  `no` int(11) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `bayarleasing` (
  `kode` varchar(50) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `kodepelanggan` varchar(50) Default NULL,
  `namapelanggan` varchar(75) Default NULL,
  `jumlahhutang` decimal(15,2) Default '0.00',
  `admleasing` decimal(15,2) Default '0.00',
  `panjar` decimal(15,2) Default '0.00',
  `kodeleasing` varchar(50) Default NULL,
  `namaleasing` varchar(75) Default NULL,
  `status` varchar(50) Default 'MENUNGGU',
  `kode_kas` varchar(15) Default NULL,
  `petugas_survei` varchar(50) Default NULL,
  `no_hp_petugas_survei` varchar(50) Default NULL,
  `dp` decimal(15,2) Default '0.00',
  `totalhutang` decimal(15,2) Default '0.00',
  `lamapinjam` decimal(15,2) Default '0.00',
  `angsuran` decimal(15,2) Default '0.00',
  `tanggal_status` date Default NULL,
  `jumlahbelanja` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;
ALTER TABLE bayarleasing ADD PRIMARY KEY (`kode`);

CREATE TABLE `biaya` (
  `kode` varchar(15) NOT NULL  Default '',
  `nama` varchar(25) Default NULL,
  `saldo` decimal(10,2) Default '0.00'
) ENGINE=InnoDB;
ALTER TABLE biaya ADD PRIMARY KEY (`kode`);
INSERT INTO biaya VALUES ("BADM","BIAYA ADMINISTRASI","0.00"),
("BAL","ALAT TULIS","0.00"),
("BANG","ANGSURSANKREDIT","0.00"),
("BBP","BUNGA PINJAM","0.00"),
("BDM","DISKON MEMBER","0.00"),
("BG","GAJI","0.00"),
("BI","IKLAN","0.00"),
("BIN","BIAYA INVENTARIS","0.00"),
("BK","BIAYA KOMISI","0.00"),
("BCC","BIAYA CONTROL CAB","0.00"),
("BL","BIAYA LISTRIK","0.00"),
("BO","BIAYA OPERASIONAL","0.00"),
("BPJ","BIAYA PAJAK","0.00"),
("BPD","PDAM","0.00"),
("BCTK","PERCETAKAN","0.00");

CREATE TABLE `cabang` (
  `kode` varchar(15) NOT NULL  Default '',
  `nama` varchar(50) Default NULL,
  `alamat` varchar(47) Default NULL,
  `max_piutang` decimal(15,2) Default '0.00',
  `saldo_piutang` decimal(15,2) Default '0.00',
  `nonpwp` varchar(50) Default NULL,
  `pelanggan_kena_pajak` varchar(5) Default 'True'
) ENGINE=InnoDB;
ALTER TABLE cabang ADD PRIMARY KEY (`kode`);
INSERT INTO cabang VALUES ("001","CABANG 1",NULL,"0.00","0.00",NULL,"True");

CREATE TABLE `canvas` (
  `kode` varchar(25) NOT NULL  Default '',
  `kd_sales` varchar(25) Default NULL,
  `nm_sales` varchar(50) Default NULL,
  `tanggal` date Default NULL,
  `tgl_plg` date Default NULL,
  `tuj_area` varchar(25) Default NULL,
  `no_kendaraan` varchar(25) Default NULL,
  `jenis_kendaraan` varchar(35) Default NULL,
  `jumlah` decimal(15,2) Default '0.00',
  `operator` varchar(25) Default NULL,
  `status` varchar(25) Default 'Belum Berangkat',
  `supir` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE canvas ADD PRIMARY KEY (`kode`);

CREATE TABLE `catatan_pesanan` (
  `nama_barang` varchar(50) Default NULL,
  `pemesan` varchar(50) Default NULL,
  `no_hp` varchar(50) Default NULL,
  `kode` varchar(35) NOT NULL  Default '',
  `tanggal` date Default NULL
) ENGINE=InnoDB;
ALTER TABLE catatan_pesanan ADD PRIMARY KEY (`kode`);

CREATE TABLE `detail_diskon` (
  `kodebarang` varchar(50) Default NULL,
  `qtyjual` decimal(15,2) Default '0.00',
  `jumdiskon` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `detailjasa` (
  `kode` varchar(25) Default NULL,
  `kode_barang` varchar(25) Default NULL,
  `nama_barang` varchar(50) Default NULL,
  `qty` decimal(15,2) Default '0.00',
  `satuan` varchar(15) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `diskon_pembelian_detail` (
  `no_faktur_beli` varchar(25) Default NULL,
  `kode_barang` varchar(25) Default NULL,
  `tipe_diskon` varchar(25) Default NULL,
  `jumlah_diskon` decimal(15,2) Default '0.00',
  `hasil_diskon` decimal(15,2) Default '0.00',
  `nourut` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `err_sistem` (
  `tanggal` date Default NULL,
  `keterangan` varchar(200) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `expired_barang` (
  `cek` varchar(5) Default 'False',
  `kode_barang` varchar(25) Default NULL,
  `qty` decimal(15,2) Default '0.00',
  `tgl_expired` date Default NULL,
  `tgl_input` date Default NULL
) ENGINE=InnoDB;
INSERT INTO expired_barang VALUES ("False","BRG001","10.00","2014-01-01","2013-01-02"),
("False","BRG001","10.00","2014-01-15","2013-01-02"),
("False","BRG001","10.00","2014-02-01","2013-01-02"),
("False","BRG001","10.00","2014-02-15","2013-01-02"),
("False","BRG001","10.00","2014-03-01","2013-01-02"),
("False","BRG001","10.00","2014-03-15","2013-01-02"),
("False","BRG001","10.00","2014-04-01","2013-01-02"),
("False","BRG001","10.00","2014-04-15","2013-01-02"),
("False","BRG001","10.00","2014-05-01","2013-01-02"),
("False","BRG001","10.00","2014-05-15","2013-01-02"),
("False","BRG001","10.00","2014-06-01","2013-01-02"),
("False","BRG001","10.00","2014-06-15","2013-01-02"),
("False","BRG001","10.00","2014-07-01","2013-01-02"),
("False","BRG001","10.00","2014-07-15","2013-01-02"),
("False","BRG001","10.00","2014-08-01","2013-01-02"),
("False","BRG001","10.00","2014-08-15","2013-01-02"),
("False","BRG001","10.00","2014-09-01","2013-01-02"),
("False","BRG001","10.00","2014-09-15","2013-01-02"),
("False","BRG001","10.00","2014-10-01","2013-01-02"),
("False","BRG001","10.00","2014-10-15","2013-01-02");

CREATE TABLE `faktur_terakhir` (
  `faktur` varchar(25) Default NULL,
  `tanggal` date Default NULL
) ENGINE=InnoDB;
INSERT INTO faktur_terakhir VALUES ("0","2013-01-01");

CREATE TABLE `faktur_terakhir_canvas` (
  `faktur` varchar(25) Default NULL,
  `tanggal` date Default NULL
) ENGINE=InnoDB;

CREATE TABLE `giroin` (
  `id` varchar(35) NOT NULL  Default '',
  `nomor` varchar(35) Default NULL,
  `tanggal` date Default NULL,
  `pelanggan` varchar(25) Default NULL,
  `namapelanggan` varchar(35) Default NULL,
  `alamatpelanggan` varchar(50) Default NULL,
  `tipe` varchar(15) Default 'GIRO',
  `jumlah` decimal(15,2) Default '0.00',
  `cair` varchar(5) Default 'False',
  `kode_kas` varchar(25) Default NULL,
  `tanggalcair` date Default NULL,
  `pembuat` varchar(50) Default NULL,
  `penerima` varchar(50) Default NULL,
  `keterangan` varchar(100) Default NULL,
  `operator` varchar(25) Default NULL,
  `nama_bank` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE giroin ADD PRIMARY KEY (`id`);

CREATE TABLE `giroout` (
  `id` varchar(35) NOT NULL  Default '',
  `nomor` varchar(35) Default NULL,
  `tanggal` date Default NULL,
  `supplier` varchar(25) Default NULL,
  `namasupplier` varchar(35) Default NULL,
  `alamatsupplier` varchar(50) Default NULL,
  `tipe` varchar(15) Default 'GIRO',
  `jumlah` decimal(15,2) Default '0.00',
  `cair` varchar(5) Default 'False',
  `kode_kas` varchar(25) Default NULL,
  `tanggalcair` date Default NULL,
  `pembuat` varchar(50) Default NULL,
  `penerima` varchar(50) Default NULL,
  `keterangan` varchar(100) Default NULL,
  `operator` varchar(25) Default NULL,
  `nama_bank` varchar(25) Default NULL,
  `jenisnyadeposit` varchar(5) Default 'False',
  `saldo_deposit_order` decimal(15,2) Default '0.00',
  `no_urut` decimal(15,2) Default '0.00',
  `saldo_deposit_order_sebenarnya` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;
ALTER TABLE giroout ADD PRIMARY KEY (`id`);

CREATE TABLE `glog` (
  `kd` varchar(100) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `jam` time Default NULL,
  `tgljam` datetime Default NULL,
  `add` varchar(100) Default NULL
) ENGINE=InnoDB;
ALTER TABLE glog ADD PRIMARY KEY (`kd`);
INSERT INTO glog VALUES ("G1","2013-01-01","08:01:00","2013-01-01 08:01:00","mulai"),
("G2","2013-01-01","08:02:00","2013-01-01 08:02:00","mulai"),
("G3","2013-01-01","08:03:00","2013-01-01 08:03:00","mulai");

CREATE TABLE `golongan` (
  `kategori` varchar(50) Default NULL,
  `kode` varchar(50) NOT NULL  Default ''
) ENGINE=InnoDB;
INSERT INTO golongan VALUES ("MAKANAN","UMUM");

CREATE TABLE `golongan1` (
  `kategori` varchar(50) Default NULL,
  `golongan` varchar(50) Default NULL,
  `kode` varchar(50) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `golongan2` (
  `kategori` varchar(50) Default NULL,
  `golongan` varchar(50) Default NULL,
  `golongan1` varchar(50) Default NULL,
  `kode` varchar(50) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `goodbs` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `tipe` int(1) Default NULL,
  `operator` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE goodbs ADD PRIMARY KEY (`kode`);

CREATE TABLE `grouphrgpelanggan` (
  `kode` varchar(10) NOT NULL  Default '',
  `nama` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE grouphrgpelanggan ADD PRIMARY KEY (`kode`);
INSERT INTO grouphrgpelanggan VALUES ("1","GROUP 1"),
("2","GROUP 2"),
("3","GROUP 3"),
("4","GROUP 4");

CREATE TABLE `grouphrgsupplier` (
  `kode` varchar(10) NOT NULL  Default '',
  `nama` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE grouphrgsupplier ADD PRIMARY KEY (`kode`);

CREATE TABLE `header_return_penjualan` (
  `kode` varchar(25) NOT NULL  Default '',
  `jenispelanggan` varchar(25) Default NULL,
  `tanggal` date Default NULL,
  `pelanggan` varchar(200) Default NULL,
  `namapelanggan` varchar(50) Default NULL,
  `alamatpelanggan` varchar(200) Default NULL,
  `kode_kas` varchar(25) Default NULL,
  `operator` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE header_return_penjualan ADD PRIMARY KEY (`kode`);

CREATE TABLE `histori` (
  `tanggal` datetime Default NULL,
  `keterangan` varchar(200) Default NULL
) ENGINE=InnoDB;
INSERT INTO histori VALUES ("2013-01-01 08:00:00","MASTER membuat database baru");

CREATE TABLE `historipoint` (
  `kodemember` varchar(50) Default NULL,
  `tanggal` date Default NULL,
  `transaksi` varchar(50) Default NULL,
  `no_faktur` varchar(25) Default NULL,
  `debet` decimal(15,2) Default '0.00',
  `kredit` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `hrgpergroup` (
  `kdgrouphrg` varchar(10) Default NULL,
  `hrg_toko_1` decimal(15,2) Default '0.00',
  `hrg_toko_2` decimal(15,2) Default '0.00',
  `hrg_toko_3` decimal(15,2) Default '0.00',
  `hrg_partai_1` decimal(15,2) Default '0.00',
  `hrg_partai_2` decimal(15,2) Default '0.00',
  `hrg_partai_3` decimal(15,2) Default '0.00',
  `kodebarang` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE hrgpergroup ADD INDEX `kdgrouphrg` (`kdgrouphrg`);
INSERT INTO hrgpergroup VALUES ("1","0","0","0","0","0","0","BRG001"),
("2","0","0","0","0","0","0","BRG001"),
("3","0","0","0","0","0","0","BRG001"),
("4","0","0","0","0","0","0","BRG001");

CREATE TABLE `hrgpergroup_supplier` (
  `kdgrouphrg` varchar(10) Default NULL,
  `harga` decimal(15,2) Default '0.00',
  `harga2` decimal(15,2) Default '0.00',
  `harga3` decimal(15,2) Default '0.00',
  `kodebarang` varchar(25) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `hutang` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `supplier` varchar(25) Default NULL,
  `alamat` varchar(50) Default NULL,
  `jumlah` decimal(15,2) Default '0.00',
  `kode_kas` varchar(25) Default NULL,
  `ket` varchar(50) Default NULL,
  `operator` varchar(25) Default NULL,
  `pr` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE hutang ADD PRIMARY KEY (`kode`);

CREATE TABLE `instansi` (
  `kode` varchar(50) NOT NULL  Default ''
) ENGINE=InnoDB;
ALTER TABLE instansi ADD PRIMARY KEY (`kode`);

CREATE TABLE `internal_memo` (
  `ket` text
) ENGINE=InnoDB;
INSERT INTO internal_memo VALUES ("Selamat bekerja");

CREATE TABLE `item_barang` (
  `kdbuat` varchar(25) Default NULL,
  `tglbuat` date Default NULL,
  `kode` varchar(25) Default NULL,
  `kode_barang` varchar(25) Default NULL,
  `nama_barang` varchar(50) Default NULL,
  `satuan` varchar(15) Default NULL,
  `qty` decimal(15,2) Default '0.00',
  `harga` decimal(15,2) Default '0.00',
  `hpp` decimal(15,2) Default '0.00',
  `harga_jual` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;
ALTER TABLE item_barang ADD INDEX `kdbuat` (`kdbuat`);

CREATE TABLE `item_jual_serial` (
  `kd_jual` varchar(25) Default NULL,
  `kd_barang` varchar(25) Default NULL,
  `nomor_seri` varchar(50) Default NULL,
  `transaksi` varchar(25) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `item_oks` (
  `kode_type` varchar(50) Default NULL,
  `nama` varchar(50) Default NULL,
  `harga` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `item_type` (
  `kode` varchar(50) Default NULL,
  `kode_barang` varchar(50) Default NULL,
  `nama_barang` varchar(50) Default NULL,
  `qty` decimal(15,2) Default '0.00',
  `harga` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `itemcanvas` (
  `kode` varchar(25) Default NULL,
  `kode_barang` varchar(25) Default NULL,
  `nama_barang` varchar(50) Default NULL,
  `satuan` varchar(25) Default NULL,
  `stok_real` decimal(15,2) Default '0.00',
  `qty` decimal(15,2) Default '0.00',
  `bale_no` varchar(25) Default NULL,
  `sisa` decimal(15,2) Default '0.00',
  `selisih` decimal(15,2) Default '0.00',
  `lokasistok` varchar(5) Default 'toko',
  `terjual` decimal(15,2) Default '0.00',
  `isi` decimal(15,2) Default '1.00'
) ENGINE=InnoDB;

CREATE TABLE `itemgiroin` (
  `id_giro` varchar(25) Default NULL,
  `kode_piutang` varchar(25) Default NULL,
  `tgl_piutang` date Default NULL,
  `jum_piutang` decimal(15,2) Default '0.00',
  `jum_bayar` decimal(15,2) Default '0.00',
  `jum_return` decimal(15,2) Default '0.00',
  `kode` varchar(50) NOT NULL  Default ''
) ENGINE=InnoDB;
ALTER TABLE itemgiroin ADD PRIMARY KEY (`kode`);

CREATE TABLE `itemgiroout` (
  `id_giro` varchar(25) Default NULL,
  `kode_hutang` varchar(25) Default NULL,
  `tgl_hutang` date Default NULL,
  `jum_hutang` decimal(15,2) Default '0.00',
  `jum_bayar` decimal(15,2) Default '0.00',
  `jum_return` decimal(15,2) Default '0.00',
  `kode` varchar(50) NOT NULL  Default '',
  `jumlah_pembayaran_asli` decimal(15,2) Default '0.00',
  `tgl_pelunasan_deposit` date Default NULL,
  `id_giro_pelunasan` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE itemgiroout ADD PRIMARY KEY (`kode`);

CREATE TABLE `itemgoodbs` (
  `kode` varchar(25) Default NULL,
  `kode_barang` varchar(25) Default NULL,
  `nama_barang` varchar(50) Default NULL,
  `satuan` varchar(15) Default NULL,
  `qty` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `itemhutang` (
  `kode` varchar(25) Default NULL,
  `kode_hutang` varchar(25) Default NULL,
  `tgl_hutang` date Default NULL,
  `jumlah_hutang` decimal(15,2) Default '0.00',
  `return` decimal(15,2) Default '0.00',
  `jumlah` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `itemkoreksi` (
  `kode` varchar(25) Default NULL,
  `kode_barang` varchar(25) Default NULL,
  `nama_barang` varchar(50) Default NULL,
  `satuan` varchar(15) Default NULL,
  `stok_lalu` decimal(15,2) Default NULL,
  `stok_kini` decimal(15,2) Default '0.00',
  `alasan` varchar(25) Default NULL,
  `selisih` decimal(15,2) Default '0.00',
  `hpp` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;
ALTER TABLE itemkoreksi ADD INDEX `kode` (`kode`);
ALTER TABLE itemkoreksi ADD INDEX `kode_barang` (`kode_barang`);

CREATE TABLE `itemmutasi` (
  `kode` varchar(25) Default NULL,
  `kode_barang` varchar(15) Default NULL,
  `nama_barang` varchar(50) Default NULL,
  `satuan` varchar(25) Default NULL,
  `qty` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `itempembelian` (
  `kode` varchar(25) Default NULL,
  `kode_barang` varchar(15) Default NULL,
  `nama_barang` varchar(50) Default NULL,
  `satuan` varchar(25) Default NULL,
  `qty` decimal(15,2) Default '0.00',
  `harga_beli` decimal(15,2) Default '0.00',
  `harga_toko` decimal(15,2) Default '0.00',
  `harga_cabang` decimal(15,2) Default '0.00',
  `harga_partai` decimal(15,2) Default '0.00',
  `subtotal` decimal(15,2) Default '0.00',
  `isi` decimal(15,2) Default '1.00',
  `qty_terima` decimal(15,2) Default '0.00',
  `diskon` varchar(15) Default '0',
  `expired` date Default NULL,
  `diskon_toko` varchar(15) Default '0',
  `diskon_partai` varchar(15) Default '0',
  `diskon_cabang` varchar(15) Default '0',
  `nourut` tinyint(4) Default NULL,
  `harga_setelah_diskon` decimal(15,2) Default '0.00',
  `stok_by_ukuran_warna` varchar(5) Default 'False',
  `ukuran` varchar(25) Default NULL,
  `warna` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE itempembelian ADD INDEX `kode` (`kode`);
ALTER TABLE itempembelian ADD INDEX `kode_barang` (`kode_barang`);

CREATE TABLE `itempengambilanbarang` (
  `kode` varchar(25) Default NULL,
  `no_faktur` varchar(25) Default NULL,
  `kode_barang` varchar(25) Default NULL,
  `nama_barang` varchar(50) Default NULL,
  `qty` decimal(15,2) Default '0.00',
  `isi` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `itempengiriman` (
  `kode` varchar(25) Default NULL,
  `kode_faktur` varchar(25) Default NULL,
  `kode_type` varchar(25) Default NULL,
  `qty` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `itempengirimanpo` (
  `kode` varchar(25) Default NULL,
  `kode_faktur` varchar(25) Default NULL,
  `kode_barang` varchar(25) Default NULL,
  `qty` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `itempenjualan` (
  `nourut` tinyint(4) Default '0',
  `kode` varchar(25) Default NULL,
  `kode_barang` varchar(15) Default NULL,
  `kd_barang_paket` varchar(25) Default NULL,
  `nama_barang` varchar(35) Default NULL,
  `satuan` varchar(25) Default NULL,
  `qty` decimal(15,2) Default '0.00',
  `harga` decimal(15,2) Default '0.00',
  `diskon` varchar(15) Default '0',
  `subtotal` decimal(15,2) Default '0.00',
  `point` varchar(5) Default NULL,
  `point_m` decimal(15,2) Default '0.00',
  `barang_tambahan` varchar(5) Default 'False',
  `ket_detail` varchar(15) Default NULL,
  `saldo` decimal(15,2) Default NULL,
  `hpp` decimal(15,2) Default '0.00',
  `satuanbeli` varchar(5) Default 'KECIL',
  `isi` decimal(15,2) Default '1.00',
  `qty_terima` decimal(15,2) Default '0.00',
  `ppn` varchar(5) Default 'False',
  `diskon_rupiah` decimal(15,2) Default '0.00',
  `jumlah_ppn` decimal(15,2) Default '0.00',
  `no_po` varchar(25) Default NULL,
  `expired` date Default '0000-00-00',
  `komisi_spg` varchar(5) Default 'False',
  `posting` tinyint(3) Default '-1',
  `detail_deb_cc` decimal(15,6) Default '0.000000',
  `detail_disc_global` decimal(15,6) Default '0.000000',
  `detail_tax` decimal(15,6) Default '0.000000',
  `komisi_sales` decimal(15,2) Default '0.00',
  `lokasistok` varchar(25) Default NULL,
  `stok_by_ukuran_warna` varchar(5) Default 'False',
  `ukuran` varchar(25) Default NULL,
  `warna` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE itempenjualan ADD INDEX `kode` (`kode`);
ALTER TABLE itempenjualan ADD INDEX `kode_barang` (`kode_barang`);

CREATE TABLE `itempenjualan_paket` (
  `kode_barang` varchar(35) Default NULL,
  `nama_barang` varchar(50) Default NULL,
  `satuan` varchar(15) Default NULL,
  `qty` decimal(15,2) Default '0.00',
  `hpp` decimal(15,2) Default '0.00',
  `harga_jual` decimal(15,2) Default '0.00',
  `total` decimal(15,2) Default '0.00',
  `kode_master` varchar(50) Default NULL,
  `kode` varchar(25) Default NULL,
  `tersimpan` varchar(5) Default 'False',
  `lokasi` varchar(15) Default 'TOKO'
) ENGINE=InnoDB;

CREATE TABLE `itempiutang` (
  `kode` varchar(25) Default NULL,
  `kode_piutang` varchar(25) Default NULL,
  `tgl_piutang` date Default NULL,
  `jumlah_piutang` decimal(15,2) Default '0.00',
  `return` decimal(15,2) Default '0.00',
  `jumlah` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `itemproduksi` (
  `kode` varchar(50) Default NULL,
  `kode_type` varchar(50) Default NULL,
  `nama_type` varchar(50) Default NULL,
  `qty` decimal(15,2) Default '0.00',
  `qtyselesai` decimal(15,2) Default '0.00',
  `hargajual` decimal(15,2) Default '0.00',
  `oksjahit` decimal(15,2) Default '0.00',
  `denda` decimal(15,2) Default '0.00',
  `subtotal` decimal(15,2) Default '0.00',
  `mark` varchar(5) Default 'False',
  `namapengirim` varchar(50) Default NULL,
  `tanggalkirim` date Default NULL,
  `kirimke` varchar(50) Default NULL,
  `jasakirim` varchar(15) Default NULL,
  `dikirim` varchar(5) Default 'False',
  `biayakirim` decimal(15,2) Default '0.00',
  `return` varchar(5) Default 'False'
) ENGINE=InnoDB;

CREATE TABLE `jenis_keperluan` (
  `kode` varchar(50) NOT NULL  Default ''
) ENGINE=InnoDB;
ALTER TABLE jenis_keperluan ADD PRIMARY KEY (`kode`);

CREATE TABLE `karyawan` (
  `password` varchar(200) Default NULL,
  `kode` varchar(40) NOT NULL  Default '',
  `nama` varchar(40) Default NULL,
  `level` varchar(10) Default NULL,
  `login_terakhir` varchar(50) Default NULL,
  `copy_data` varchar(10) Default NULL,
  `point` decimal(10,2) Default '0.00',
  `phk` varchar(5) Default NULL,
  `alamat` varchar(100) Default NULL,
  `jenis` varchar(50) Default 'NONE',
  `divisi` varchar(25) Default NULL,
  `persen_shu` decimal(15,2) Default '0.00',
  `jammasuk` time Default NULL,
  `jamkeluar` time Default NULL,
  `status` varchar(15) Default NULL,
  `tanggal` date Default NULL,
  `kasawal` decimal(15,2) Default '0.00',
  `login_x` int(11) Default NULL,
  `keterangan` varchar(50) Default NULL,
  `spg` varchar(5) Default 'False',
  `edit_qty_jual` varchar(5) Default 'True',
  `pwd_del_trx` varchar(200) Default NULL
) ENGINE=InnoDB;
ALTER TABLE karyawan ADD PRIMARY KEY (`kode`);
INSERT INTO karyawan VALUES ("d41d8cd98f00b204e9800998ecf8427e","MASTER","MASTER","MST",NULL,NULL,"0.00",NULL,NULL,"NONE",NULL,"0.00",NULL,NULL,NULL,NULL,"0.00",NULL,NULL,"False","True",NULL),
("d41d8cd98f00b204e9800998ecf8427e","KASIR","KASIR","KSR",NULL,NULL,"0.00",NULL,NULL,"NONE",NULL,"0.00",NULL,NULL,NULL,NULL,"0.00",NULL,NULL,"False","True",NULL);

CREATE TABLE `kas` (
  `kode` varchar(25) NOT NULL  Default '',
  `nama` varchar(50) Default NULL,
  `saldo` decimal(15,2) Default '0.00',
  `default_toko` varchar(5) Default 'False',
  `default_return_pembelian` varchar(5) Default 'False',
  `default_pembelian` varchar(5) Default 'False',
  `default_pembelian_read_only` varchar(5) Default 'False',
  `default_produksi` varchar(5) Default 'False',
  `default_pengiriman_po` varchar(5) Default 'False',
  `default_pengiriman_po_read_only` varchar(5) Default 'False'
) ENGINE=InnoDB;
ALTER TABLE kas ADD PRIMARY KEY (`kode`);
INSERT INTO kas VALUES ("KP","KAS PERUSAHAAN","0.00","True","True","True","False","False","False","False");

CREATE TABLE `kas_awal` (
  `kode_kas` varchar(50) NOT NULL  Default '',
  `saldo` decimal(15,2) Default '0.00',
  `tanggal` date Default NULL
) ENGINE=InnoDB;
ALTER TABLE kas_awal ADD PRIMARY KEY (`kode_kas`);
INSERT INTO kas_awal VALUES ("KP","0.00","2013-01-01");

CREATE TABLE `kasir` (
  `kode` varchar(50) NOT NULL  Default '',
  `nama` varchar(50) Default NULL
) ENGINE=InnoDB;
ALTER TABLE kasir ADD PRIMARY KEY (`kode`);
INSERT INTO kasir VALUES ("CO1","COUNTER 1"),
("CO2","COUNTER 2"),
("CO3","COUNTER 3"),
("CO4","COUNTER 4");

CREATE TABLE `kaskaryawan` (
  `pr` varchar(25) Default NULL,
  `kodekas` varchar(25) Default NULL,
  `saldo` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `kategori` (
  `kode` varchar(50) NOT NULL  Default '',
  `point_member` varchar(5) Default 'True',
  `diskon_global_persentase` decimal(15,2) Default '0.00',
  `description` varchar(200) Default NULL,
  `title` varchar(200) Default NULL
) ENGINE=InnoDB;
ALTER TABLE kategori ADD PRIMARY KEY (`kode`);
INSERT INTO kategori VALUES ("ALAT TULIS","True","0","",""),
("BUMBU DAPUR","True","0","",""),
("KOSMETIK","True","0","",""),
("MAKANAN","True","0","",""),
("MINUMAN","True","0","",""),
("OBAT","True","0","",""),
("PERALATAN RUMAH","True","0","",""),
("ROKOK","True","0","",""),
("SABUN","True","0","",""),
("SEMBAKO","True","0","",""),
("SNACK","True","0","",""),
("SUSU","True","0","","");

CREATE TABLE `kodeprocessed` (
  `kode` varchar(50) NOT NULL  Default '',
  `tanggal` date Default NULL
) ENGINE=InnoDB;
ALTER TABLE kodeprocessed ADD PRIMARY KEY (`kode`);

CREATE TABLE `komplain` (
  `kode` varchar(50) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `kode_pelanggan` varchar(25) Default NULL,
  `nama_pelanggan` varchar(50) Default NULL,
  `komplain` varchar(50) Default NULL
) ENGINE=InnoDB;
ALTER TABLE komplain ADD PRIMARY KEY (`kode`);

CREATE TABLE `kontribusianggota` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `jumlah` decimal(15,2) Default '0.00',
  `kode_kas` varchar(15) Default NULL,
  `operator` varchar(25) Default NULL,
  `pelanggan` varchar(50) Default NULL,
  `nama_pelanggan` varchar(50) Default NULL
) ENGINE=InnoDB;
ALTER TABLE kontribusianggota ADD PRIMARY KEY (`kode`);

CREATE TABLE `koreksi` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `jumlah` decimal(15,2) Default '0.00',
  `operator` varchar(25) Default NULL,
  `lokasistok` varchar(10) Default 'TOKO',
  `jenis` varchar(25) Default 'KOREKSI STOK'
) ENGINE=InnoDB;
ALTER TABLE koreksi ADD PRIMARY KEY (`kode`);

CREATE TABLE `kota` (
  `kode` varchar(5) NOT NULL  Default '',
  `nama` varchar(15) Default NULL
) ENGINE=InnoDB;
ALTER TABLE kota ADD PRIMARY KEY (`kode`);

CREATE TABLE `labarugi` (
  `tanggal` date Default NULL,
  `kode` varchar(25) Default NULL,
  `kode_barang` varchar(15) Default NULL,
  `nama_barang` varchar(35) Default NULL,
  `penjualan` decimal(15,2) Default '0.00',
  `hpp` decimal(15,2) Default '0.00',
  `diskon` decimal(15,2) Default '0.00',
  `labarugi` decimal(15,2) Default '0.00',
  `operator` varchar(25) Default NULL,
  `keterangan` varchar(35) Default NULL,
  `jt` decimal(5,2) Default '0.00',
  `pelanggan` varchar(50) Default NULL,
  `nama_pelanggan` varchar(50) Default NULL
) ENGINE=InnoDB;
ALTER TABLE labarugi ADD INDEX `kode` (`kode`);

CREATE TABLE `leasing` (
  `kode` varchar(25) NOT NULL  Default '',
  `nama` varchar(50) Default NULL,
  `alamat1` varchar(100) Default NULL,
  `alamat2` varchar(100) Default NULL,
  `telp` varchar(50) Default NULL
) ENGINE=InnoDB;
ALTER TABLE leasing ADD PRIMARY KEY (`kode`);

CREATE TABLE `level` (
  `kode` varchar(5) NOT NULL  Default '',
  `nama` varchar(25) Default NULL,
  `f_perusahaan` varchar(5) Default 'True',
  `footer` varchar(5) Default 'True',
  `edit_f_perusahaan` varchar(5) Default 'True',
  `f_level` varchar(5) Default 'True',
  `insert_f_level` varchar(5) Default 'True',
  `edit_f_level` varchar(5) Default 'True',
  `hapus_f_level` varchar(5) Default 'True',
  `f_karyawan` varchar(5) Default 'True',
  `insert_f_karyawan` varchar(5) Default 'True',
  `edit_f_karyawan` varchar(5) Default 'True',
  `hapus_f_karyawan` varchar(5) Default 'True',
  `f_kategori` varchar(5) Default 'True',
  `insert_f_kategori` varchar(5) Default 'True',
  `edit_f_kategori` varchar(5) Default 'True',
  `hapus_f_kategori` varchar(5) Default 'True',
  `f_master_barang_qty` varchar(5) Default 'True',
  `insert_f_master_barang_qty` varchar(5) Default 'True',
  `edit_f_master_barang_qty` varchar(5) Default 'True',
  `hapus_f_master_barang_qty` varchar(5) Default 'True',
  `f_master_cabang` varchar(5) Default 'True',
  `insert_f_master_cabang` varchar(5) Default 'True',
  `edit_f_master_cabang` varchar(5) Default 'True',
  `hapus_f_master_cabang` varchar(5) Default 'True',
  `f_master_pelanggan` varchar(5) Default 'True',
  `insert_f_master_pelanggan` varchar(5) Default 'True',
  `edit_f_master_pelanggan` varchar(5) Default 'True',
  `hapus_f_master_pelanggan` varchar(5) Default 'True',
  `f_master_supplier` varchar(5) Default 'True',
  `insert_f_master_supplier` varchar(5) Default 'True',
  `edit_f_master_supplier` varchar(5) Default 'True',
  `hapus_f_master_supplier` varchar(5) Default 'True',
  `f_master_biaya` varchar(5) Default 'True',
  `insert_f_master_biaya` varchar(5) Default 'True',
  `edit_f_master_biaya` varchar(5) Default 'True',
  `hapus_f_master_biaya` varchar(5) Default 'True',
  `f_master_kas` varchar(5) Default 'True',
  `insert_f_master_kas` varchar(5) Default 'True',
  `edit_f_master_kas` varchar(5) Default 'True',
  `hapus_f_master_kas` varchar(5) Default 'True',
  `f_member_card` varchar(5) Default 'True',
  `insert_f_member_card` varchar(5) Default 'True',
  `edit_f_member_card` varchar(5) Default 'True',
  `hapus_f_member_card` varchar(5) Default 'True',
  `f_koneksi` varchar(5) Default 'True',
  `f_pembelian` varchar(5) Default 'True',
  `insert_f_pembelian` varchar(5) Default 'True',
  `edit_f_pembelian` varchar(5) Default 'True',
  `hapus_f_pembelian` varchar(5) Default 'True',
  `lihat_harga_f_pembelian` varchar(5) Default 'False',
  `f_return_pembelian` varchar(5) Default 'True',
  `insert_f_return_pembelian` varchar(5) Default 'True',
  `edit_f_return_pembelian` varchar(5) Default 'True',
  `hapus_f_return_pembelian` varchar(5) Default 'True',
  `f_penerimaan_return` varchar(5) Default 'True',
  `insert_f_penerimaan_return` varchar(5) Default 'True',
  `edit_f_penerimaan_return` varchar(5) Default 'True',
  `hapus_f_penerimaan_return` varchar(5) Default 'True',
  `f_lap_pembelian_periode` varchar(5) Default 'True',
  `f_lap_pembelian_barang` varchar(5) Default 'True',
  `f_lap_pembelian_supplier` varchar(5) Default 'True',
  `f_lap_saldo_stok` varchar(5) Default 'True',
  `f_lap_stok_limit` varchar(5) Default 'True',
  `f_lap_stok_over` varchar(5) Default 'True',
  `f_lap_koreksi` varchar(5) Default 'True',
  `f_lap_return_pembelian` varchar(5) Default 'True',
  `f_lap_terima_return_pembelian` varchar(5) Default 'True',
  `f_penjualan_toko` varchar(5) Default 'True',
  `insert_f_penjualan_toko` varchar(5) Default 'True',
  `edit_f_penjualan_toko` varchar(5) Default 'True',
  `hapus_f_penjualan_toko` varchar(5) Default 'True',
  `f_penjualan_partai` varchar(5) Default 'True',
  `insert_f_penjualan_partai` varchar(5) Default 'True',
  `edit_f_penjualan_partai` varchar(5) Default 'True',
  `hapus_f_penjualan_partai` varchar(5) Default 'True',
  `f_penjualan_cabang` varchar(5) Default 'True',
  `insert_f_penjualan_cabang` varchar(5) Default 'True',
  `edit_f_penjualan_cabang` varchar(5) Default 'True',
  `hapus_f_penjualan_cabang` varchar(5) Default 'True',
  `f_return_penjualan` varchar(5) Default 'True',
  `insert_f_return_penjualan` varchar(5) Default 'True',
  `edit_f_return_penjualan` varchar(5) Default 'True',
  `hapus_f_return_penjualan` varchar(5) Default 'True',
  `f_tukar_tambah` varchar(5) Default 'True',
  `insert_f_tukar_tambah` varchar(5) Default 'True',
  `edit_f_tukar_tambah` varchar(5) Default 'True',
  `hapus_f_tukar_tambah` varchar(5) Default 'True',
  `f_lap_penjualan_periode` varchar(5) Default 'True',
  `f_lap_penjualan_barang` varchar(5) Default 'True',
  `f_lap_penjualan_pelanggan` varchar(5) Default 'True',
  `f_lap_penjualan_member` varchar(5) Default 'True',
  `f_lap_penjualan_cabang` varchar(5) Default 'True',
  `f_lap_penjualan_kategori` varchar(5) Default 'True',
  `f_lap_return_penjualan` varchar(5) Default 'True',
  `f_lap_point` varchar(5) Default 'True',
  `f_lap_point_member` varchar(5) Default 'True',
  `f_pengeluaran` varchar(5) Default 'True',
  `insert_f_pengeluaran` varchar(5) Default 'True',
  `edit_f_pengeluaran` varchar(5) Default 'True',
  `hapus_f_pengeluaran` varchar(5) Default 'True',
  `f_bayar_hutang` varchar(5) Default 'True',
  `insert_f_bayar_hutang` varchar(5) Default 'True',
  `edit_f_bayar_hutang` varchar(5) Default 'True',
  `hapus_f_bayar_hutang` varchar(5) Default 'True',
  `f_bayar_piutang` varchar(5) Default 'True',
  `insert_f_bayar_piutang` varchar(5) Default 'True',
  `edit_f_bayar_piutang` varchar(5) Default 'True',
  `hapus_f_bayar_piutang` varchar(5) Default 'True',
  `f_mutasi_kas` varchar(5) Default 'True',
  `insert_f_mutasi_kas` varchar(5) Default 'True',
  `edit_f_mutasi_kas` varchar(5) Default 'True',
  `hapus_f_mutasi_kas` varchar(5) Default 'True',
  `f_penyesuaian_stok` varchar(5) Default 'True',
  `insert_f_penyesuaian_stok` varchar(5) Default 'True',
  `edit_f_penyesuaian_stok` varchar(5) Default 'True',
  `hapus_f_penyesuaian_stok` varchar(5) Default 'True',
  `f_tukar_point` varchar(5) Default 'True',
  `insert_f_tukar_point` varchar(5) Default 'True',
  `edit_f_tukar_point` varchar(5) Default 'True',
  `hapus_f_tukar_point` varchar(5) Default 'True',
  `f_lap_biaya_pengeluaran` varchar(5) Default 'True',
  `f_lap_pengeluaran_jenis` varchar(5) Default 'True',
  `f_lap_mutasi` varchar(5) Default 'True',
  `f_lap_hutang_periode` varchar(5) Default 'True',
  `f_lap_piutang_pelanggan` varchar(5) Default 'True',
  `f_lap_hutang_supplier` varchar(5) Default 'True',
  `f_lap_hutang_ke` varchar(5) Default 'True',
  `f_lap_piutang_periode` varchar(5) Default 'True',
  `f_lap_piutang_ke` varchar(5) Default 'True',
  `f_lap_buku_kas` varchar(5) Default 'True',
  `f_lap_laba_rugi` varchar(5) Default 'True',
  `f_lap_hutang_jatuh_tempo` varchar(5) Default 'True',
  `f_lap_piutang_jatuh_tempo` varchar(5) Default 'True',
  `f_lap_mutasi_hutang_piutang` varchar(5) Default 'True',
  `f_optimize_database` varchar(5) Default 'True',
  `f_remove_transaksi` varchar(5) Default 'True',
  `f_reset_point_member` varchar(5) Default 'True',
  `f_ganti_password` varchar(5) Default 'True',
  `f_histori` varchar(5) Default 'True',
  `f_master_pajak` varchar(5) Default 'True',
  `insert_f_master_pajak` varchar(5) Default 'True',
  `edit_f_master_pajak` varchar(5) Default 'True',
  `hapus_f_master_pajak` varchar(5) Default 'True',
  `f_produksi` varchar(5) Default 'True',
  `insert_f_produksi` varchar(5) Default 'True',
  `edit_f_produksi` varchar(5) Default 'True',
  `hapus_f_produksi` varchar(5) Default 'True',
  `f_pengirimanpo` varchar(5) Default 'True',
  `insert_f_pengirimanpo` varchar(5) Default 'True',
  `edit_f_pengirimanpo` varchar(5) Default 'True',
  `hapus_f_pengirimanpo` varchar(5) Default 'True',
  `f_lap_price_list` varchar(5) Default 'True',
  `f_lap_kartu_stok` varchar(5) Default 'True',
  `lihathpp` varchar(5) Default 'True',
  `f_lap_penjualan_kasir` varchar(5) Default 'True',
  `f_karyawan_aktiv` varchar(5) Default 'True',
  `f_lap_stok_kategori_total` varchar(5) Default 'True',
  `f_lap_stok_bs` varchar(5) Default 'True',
  `f_lap_penjualan_omset` varchar(5) Default 'True',
  `f_lap_pembulatan` varchar(5) Default 'True',
  `f_lap_harian_kas` varchar(5) Default 'True',
  `f_lap_komisi_spg` varchar(5) Default 'True',
  `f_lap_stok_opname` varchar(5) Default 'True',
  `f_lap_shu` varchar(5) Default 'True',
  `f_lap_analisa_piutang` varchar(5) Default 'True',
  `f_fast_slow` varchar(5) Default 'True',
  `f_lap_penjualan_card` varchar(5) Default 'True',
  `editqtyjual` varchar(5) Default 'True',
  `f_lap_stok_kadaluarsa` varchar(5) Default 'True',
  `cl_f_master_barang_qty` varchar(5) Default 'True',
  `f_lap_penjualan_bykasir` varchar(5) Default 'True',
  `f_lap_penjualan_perjam` varchar(5) Default 'True',
  `ed_st_f_master_barang` varchar(5) Default 'True',
  `f_lap_penjualan_sales` varchar(5) Default 'True',
  `lihathargajual` varchar(5) Default 'True',
  `f_pemasukan` varchar(5) Default 'True',
  `insert_f_pemasukan` varchar(5) Default 'True',
  `edit_f_pemasukan` varchar(5) Default 'True',
  `hapus_f_pemasukan` varchar(5) Default 'True',
  `f_lap_stok_minus` varchar(5) Default 'True',
  `f_lap_histori_hutang` varchar(5) Default 'True',
  `f_lap_histori_piutang` varchar(5) Default 'True',
  `edittgljual` varchar(5) Default 'True',
  `f_pemakaian_barang` varchar(5) Default 'True',
  `insert_f_pemakaian_barang` varchar(5) Default 'True',
  `edit_f_pemakaian_barang` varchar(5) Default 'True',
  `hapus_f_pemakaian_barang` varchar(5) Default 'True',
  `f_grafik_penjualan` varchar(5) Default 'True',
  `f_grafik_laba` varchar(5) Default 'True',
  `boleh_lihat_stok_kasir` varchar(5) Default 'True',
  `f_canvas` varchar(5) Default 'True',
  `insert_f_canvas` varchar(5) Default 'True',
  `edit_f_canvas` varchar(5) Default 'True',
  `hapus_f_canvas` varchar(5) Default 'True',
  `lihatmarginbarang` varchar(5) Default 'True',
  `lihatsuppliermasterbarang` varchar(5) Default 'True',
  `edit_no_faktur` varchar(5) Default 'True',
  `f_opsi_transaksi_beli` varchar(5) Default 'True',
  `f_opsi_transaksi_jual_toko` varchar(5) Default 'True',
  `f_opsi_transaksi_jual_partai` varchar(5) Default 'True',
  `f_opsi_transaksi_jual_cabang` varchar(5) Default 'True',
  `f_lap_penjualan_supplier` varchar(5) Default 'True',
  `f_lap_penjualan_shift` varchar(5) Default 'True',
  `option_karyawan` varchar(5) Default 'False',
  `f_lap_pemakaian_barang` varchar(5) Default 'True',
  `atur_f_master_barang` varchar(5) Default 'False',
  `f_mutasi_stok` varchar(5) Default 'True',
  `insert_f_mutasi_stok` varchar(5) Default 'True',
  `edit_f_mutasi_stok` varchar(5) Default 'True',
  `hapus_f_mutasi_stok` varchar(5) Default 'True',
  `f_mutasi_barang` varchar(5) Default 'True',
  `insert_f_mutasi_barang` varchar(5) Default 'True',
  `edit_f_mutasi_barang` varchar(5) Default 'True',
  `hapus_f_mutasi_barang` varchar(5) Default 'True',
  `f_jual_tahan` varchar(5) Default 'True',
  `boleh_lihat_modal_jual` varchar(5) Default 'False',
  `cetak_nota_f9` varchar(5) Default 'True',
  `boleh_edit_harga_saat_beli` varchar(5) Default 'True',
  `editqtyjual_negatif` varchar(5) Default 'False',
  `lihatstokbarang` varchar(5) Default 'True',
  `f_giro_in` varchar(5) Default 'True',
  `insert_f_giro_in` varchar(5) Default 'True',
  `edit_f_giro_in` varchar(5) Default 'True',
  `hapus_f_giro_in` varchar(5) Default 'True',
  `cairkan_f_giro_in` varchar(5) Default 'True',
  `f_giro_out` varchar(5) Default 'True',
  `insert_f_giro_out` varchar(5) Default 'True',
  `edit_f_giro_out` varchar(5) Default 'True',
  `hapus_f_giro_out` varchar(5) Default 'True',
  `cairkan_f_giro_out` varchar(5) Default 'True',
  `f_laporan_giro` varchar(5) Default 'True',
  `delete_jual_via_password` varchar(5) Default 'False',
  `f_lap_faktur_pajak` varchar(5) Default 'True',
  `klik_kanan_semua_barang` varchar(5) Default 'True',
  `klik_kanan_semua_pelanggan` varchar(5) Default 'True',
  `f_lap_tarik_penjualan` varchar(5) Default 'True',
  `hidden_harga_saat_pembelian` varchar(5) Default 'False',
  `f_lap_tagihan_harian_pelanggan` varchar(5) Default 'True',
  `f_lap_tagihan_harian_sales` varchar(5) Default 'True',
  `tampilan_stok_mst_brg` varchar(40) Default 'Default',
  `boleh_lihat_modal_jual_2` varchar(5) Default 'True',
  `edit_jum_point_member` varchar(5) Default 'False',
  `pilih_penjualan_dikasir` varchar(5) Default 'True',
  `form_kasir_otomatis` varchar(5) Default 'False',
  `lihat_saldo_kas_piutang_pengeluaran` varchar(5) Default 'True',
  `boleh_cetak_ulang_nota` varchar(5) Default 'True',
  `boleh_edit_tgl_piutang` varchar(5) Default 'True',
  `hanya_surat_jalan_ulang` varchar(5) Default 'False',
  `edit_f_penjualan_lain` varchar(5) Default 'True',
  `hapus_f_penjualan_lain` varchar(5) Default 'True',
  `f_opsi_f_penjualan_lain` varchar(5) Default 'True',
  `f_penjualan_lain` varchar(5) Default 'True',
  `insert_f_penjualan_lain` varchar(5) Default 'True'
) ENGINE=InnoDB;
ALTER TABLE level ADD PRIMARY KEY (`kode`);
INSERT INTO level VALUES ("KSR","KASIR","False","False","True","False","True","True","True","False","True","True","True","False","True","True","True","True","True","True","True","False","True","True","True","False","True","True","True","False","True","True","True","False","True","True","True","False","True","True","True","False","True","True","True","True","False","True","True","True","False","False","True","True","True","False","True","True","True","True","True","True","False","False","False","False","True","True","True","True","True","True","False","True","True","True","False","True","True","True","False","True","True","True","True","True","True","True","False","False","False","True","True","False","False","False","False","False","True","True","True","False","True","True","True","False","True","True","True","False","True","True","True","False","True","True","True","False","True","True","True","False","False","False","False","False","False","False","False","False","False","False","False","False","False","False","False","False","False","False","True","True","True","True","True","True","True","True","False","True","True","True","False","False","False","False","False","False","False","False","False","False","False","False","True","False","False","False","False","False","True","False","False","True","False","False","True","True","True","True","False","False","False","False","False","True","True","True","False","False","False","True","True","True","True","False","True","False","True","True","True","True","False","True","False","False","False","True","True","True","True","False","True","True","True","True","False","False","False","False","True","False","True","True","True","True","False","True","True","True","True","True","False","False","True","True","False","False","False","False","Default","True","False","False","True","True","True","True","False","True","True","True","True","True"),
("KTR","KONTROLLER","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","False","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","False","True","False","True","True","True","True","True","True","True","True","True","False","True","True","False","True","True","True","True","True","True","True","True","True","True","True","True","False","True","True","True","True","False","True","True","Default","True","False","True","False","True","True","True","False","True","True","True","True","True"),
("MGG","MANAGER ACCOUNTING","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","False","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","False","True","False","True","True","True","True","True","True","True","True","True","False","True","True","False","True","True","True","True","True","True","True","True","True","True","True","True","False","True","True","True","True","False","True","True","Default","True","False","True","False","True","True","True","False","True","True","True","True","True"),
("MG1","MANAGER AREA","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","False","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","False","True","False","True","True","True","True","True","True","True","True","True","False","True","True","False","True","True","True","True","True","True","True","True","True","True","True","True","False","True","True","True","True","False","True","True","Default","True","False","True","False","True","True","True","False","True","True","True","True","True"),
("MGK","MANAGER MARKETING","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","False","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","False","True","False","True","True","True","True","True","True","True","True","True","False","True","True","False","True","True","True","True","True","True","True","True","True","True","True","True","False","True","True","True","True","False","True","True","Default","True","False","True","False","True","True","True","False","True","True","True","True","True"),
("MGP","MANAGER PERSONALIA","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","False","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","False","True","False","True","True","True","True","True","True","True","True","True","False","True","True","False","True","True","True","True","True","True","True","True","True","True","True","True","False","True","True","True","True","False","True","True","Default","True","False","True","False","True","True","True","False","True","True","True","True","True"),
("MST","MASTER PROGRAM","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","False","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","True","False","True","False","True","True","True","True","True","True","True","True","True","False","True","True","False","True","True","True","True","True","True","True","True","True","True","True","True","False","True","True","True","True","False","True","True","Default","True","False","True","False","True","True","True","False","True","True","True","True","True");

CREATE TABLE `level2` (
  `kode` varchar(5) NOT NULL  Default '',
  `stok_akhir_sisa_penjualan` varchar(5) Default 'True',
  `f_lap_pengeluaran_dotmatrix` varchar(5) Default 'True',
  `f_lap_penjualan_member` varchar(5) Default 'True',
  `f_lap_penjualan_supplier_barang` varchar(5) Default 'True',
  `f_lap_penjualan_supplier_pelanggan` varchar(5) Default 'True',
  `f_lap_penjualan_barang_pelanggan` varchar(5) Default 'True',
  `f_lap_jual_beli` varchar(5) Default 'True',
  `f_lap_penjualan_kategori_vs_pelanggan` varchar(5) Default 'True',
  `f_lap_cashback_pelanggan` varchar(5) Default 'True',
  `f_lap_kontribusi_anggota` varchar(5) Default 'True',
  `f_webreport` varchar(5) Default 'True',
  `tampilkan_hrga_jual_terakhir_pelanggan` varchar(5) Default 'False',
  `f_lap_deposit_giro` varchar(5) Default 'True'
) ENGINE=InnoDB;
ALTER TABLE level2 ADD PRIMARY KEY (`kode`);
INSERT INTO level2 VALUES ("MST","True","True","True","True","True","True","True","True","True","True","True","False","True");

CREATE TABLE `level_harga_toko_1` (
  `kode_barang` varchar(15) Default NULL,
  `level` tinyint(4) Default NULL,
  `harga` decimal(15,2) Default '0.00',
  `satuan` varchar(25) Default NULL,
  `isi` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `loginkaryawan` (
  `tanggal_login` date Default NULL,
  `tanggal_logout` date Default NULL,
  `jam_login` time Default NULL,
  `jam_logout` time Default NULL,
  `kodekaryawan` varchar(25) Default NULL,
  `shif` varchar(4) Default '1',
  `pr` varchar(25) NOT NULL  Default '',
  `hos` varchar(35) Default NULL,
  `tampil` varchar(5) Default 'False',
  `kasawal` decimal(15,2) Default '0.00',
  `operatorbefore` varchar(25) Default NULL,
  `status` varchar(15) Default NULL,
  `kasakhir` decimal(15,2) Default '0.00',
  `prbefore` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE loginkaryawan ADD PRIMARY KEY (`pr`);

CREATE TABLE `lokasi` (
  `kode` varchar(25) NOT NULL  Default ''
) ENGINE=InnoDB;
ALTER TABLE lokasi ADD PRIMARY KEY (`kode`);

CREATE TABLE `member` (
  `nama` varchar(50) Default NULL,
  `alamat` varchar(150) Default NULL,
  `tgl_lahir` date Default NULL,
  `agama` varchar(15) Default NULL,
  `pekerjaan` varchar(15) Default NULL,
  `jenis_id` varchar(15) Default NULL,
  `no_id` varchar(25) Default NULL,
  `no_telp` varchar(15) Default NULL,
  `id_kartu` varchar(200) NOT NULL  Default '',
  `no_kartu` varchar(25) Default NULL,
  `area` varchar(10) Default NULL,
  `expired` date Default NULL,
  `point` decimal(10,2) Default '0.00',
  `saldo_piutang` decimal(10,2) Default '0.00',
  `komisi` decimal(10,2) Default '0.00',
  `max_piutang` decimal(10,2) unsigned Default '0.00',
  `email` varchar(15) Default NULL,
  `tampil` varchar(5) Default 'False',
  `sisa` decimal(15,2) Default '0.00',
  `referal` varchar(35) Default NULL,
  `pelanggan_kena_pajak` varchar(5) Default 'True',
  `nonpwp` varchar(50) Default NULL
) ENGINE=InnoDB;
ALTER TABLE member ADD PRIMARY KEY (`id_kartu`);
INSERT INTO member VALUES ("ANGGOTA CONTOH","JL. CONTOH NO. 1",NULL,NULL,NULL,NULL,NULL,NULL,"c666b86a055203ec9531e6dfa52079bd","M0001",NULL,"2015-12-31","0.00","0.00","0.00","0.00",NULL,"False","0.00",NULL,"True",NULL);

CREATE TABLE `mlog` (
  `asd` varchar(50) NOT NULL  Default ''
) ENGINE=InnoDB;
ALTER TABLE mlog ADD PRIMARY KEY (`asd`);

CREATE TABLE `mutasibarang` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `dari` varchar(50) Default NULL,
  `ke` varchar(50) Default NULL,
  `keterangan` varchar(50) Default NULL,
  `operator` varchar(15) Default NULL
) ENGINE=InnoDB;
ALTER TABLE mutasibarang ADD PRIMARY KEY (`kode`);

CREATE TABLE `mutasikas` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `debet` varchar(25) Default NULL,
  `kredit` varchar(25) Default NULL,
  `keterangan` varchar(50) Default NULL,
  `rupiah` decimal(15,2) Default '0.00',
  `operator` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE mutasikas ADD PRIMARY KEY (`kode`);

CREATE TABLE `nomor_seri` (
  `no_faktur` varchar(13) Default NULL,
  `kd_barang` varchar(15) Default NULL,
  `nomor_seri` varchar(50) Default NULL,
  `transaksi` varchar(15) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `pajak` (
  `kode` varchar(25) NOT NULL  Default '',
  `nama` varchar(50) Default NULL,
  `keterangan` varchar(100) Default NULL
) ENGINE=InnoDB;
ALTER TABLE pajak ADD PRIMARY KEY (`kode`);
INSERT INTO pajak VALUES ("002","PAJAK GROSIR",""),
("003","PBB","");

CREATE TABLE `pelanggan` (
  `kode` varchar(15) NOT NULL  Default '',
  `nama` varchar(50) Default NULL,
  `alamat` varchar(150) Default NULL,
  `max_piutang` decimal(15,2) Default '0.00',
  `saldo_piutang` decimal(15,2) Default '0.00',
  `password` varchar(50) Default NULL,
  `area` varchar(50) Default NULL,
  `instansi` varchar(50) Default NULL,
  `pekerjaan` varchar(50) Default NULL,
  `email` varchar(25) Default NULL,
  `tgllahir` date Default NULL,
  `telp` varchar(25) Default NULL,
  `tampil` varchar(5) Default 'False',
  `tgl_lahir` date Default NULL,
  `foto` varchar(200) Default NULL,
  `kota` varchar(5) Default NULL,
  `rayon` varchar(5) Default NULL,
  `diskn_penjualan` decimal(15,2) Default '0.00',
  `persen_shu` decimal(15,2) Default '0.00',
  `sales` varchar(25) Default 'UMUM',
  `nonpwp` varchar(35) Default NULL,
  `nofax` varchar(25) Default NULL,
  `kdgrouphrg` varchar(10) Default NULL,
  `nama_toko` varchar(50) Default NULL,
  `saldo_tabungan` decimal(15,2) Default '0.00',
  `pelanggan_kena_pajak` varchar(5) Default 'True',
  `blokir_piutang_hari` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;
ALTER TABLE pelanggan ADD PRIMARY KEY (`kode`);
INSERT INTO pelanggan VALUES ("--","Pelanggan Bebas","Alamat Pelanggan","0.00","0.00",NULL,NULL,NULL,NULL,NULL,NULL,NULL,"False",NULL,NULL,NULL,NULL,"0.00","0.00","UMUM",NULL,NULL,NULL,NULL,"0.00","True","0.00"),
("P001","BUDI SANTOSO","JL. MERDEKA NO. 1","0.00","0.00",NULL,NULL,NULL,NULL,NULL,NULL,"081200000001","False",NULL,NULL,"",NULL,"0.00","0.00","UMUM",NULL,NULL,NULL,NULL,"0.00","True","0.00"),
("P002","SITI AMINAH","JL. MERDEKA NO. 2","0.00","0.00",NULL,NULL,NULL,NULL,NULL,NULL,"081200000002","False",NULL,NULL,"",NULL,"0.00","0.00","UMUM",NULL,NULL,NULL,NULL,"0.00","True","0.00"),
("P003","AGUS SALIM","JL. MERDEKA NO. 3","0.00","0.00",NULL,NULL,NULL,NULL,NULL,NULL,"081200000003","False",NULL,NULL,"",NULL,"0.00","0.00","UMUM",NULL,NULL,NULL,NULL,"0.00","True","0.00"),
("P004","DEWI LESTARI","JL. MERDEKA NO. 4","0.00","0.00",NULL,NULL,NULL,NULL,NULL,NULL,"081200000004","False",NULL,NULL,"",NULL,"0.00","0.00","UMUM",NULL,NULL,NULL,NULL,"0.00","True","0.00"),
("P005","RUDI HARTONO","JL. MERDEKA NO. 5","0.00","0.00",NULL,NULL,NULL,NULL,NULL,NULL,"081200000005","False",NULL,NULL,"",NULL,"0.00","0.00","UMUM",NULL,NULL,NULL,NULL,"0.00","True","0.00"),
("P006","SRI WAHYUNI","JL. MERDEKA NO. 6","0.00","0.00",NULL,NULL,NULL,NULL,NULL,NULL,"081200000006","False",NULL,NULL,"",NULL,"0.00","0.00","UMUM",NULL,NULL,NULL,NULL,"0.00","True","0.00"),
("P007","ANDI PRATAMA","JL. MERDEKA NO. 7","0.00","0.00",NULL,NULL,NULL,NULL,NULL,NULL,"081200000007","False",NULL,NULL,"",NULL,"0.00","0.00","UMUM",NULL,NULL,NULL,NULL,"0.00","True","0.00"),
("P008","RINA MARLINA","JL. MERDEKA NO. 8","0.00","0.00",NULL,NULL,NULL,NULL,NULL,NULL,"081200000008","False",NULL,NULL,"",NULL,"0.00","0.00","UMUM",NULL,NULL,NULL,NULL,"0.00","True","0.00"),
("P009","JOKO SUSILO","JL. MERDEKA NO. 9","0.00","0.00",NULL,NULL,NULL,NULL,NULL,NULL,"081200000009","False",NULL,NULL,"",NULL,"0.00","0.00","UMUM",NULL,NULL,NULL,NULL,"0.00","True","0.00");

CREATE TABLE `pemasukan` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `kd_biaya` varchar(25) Default NULL,
  `keterangan` varchar(100) Default NULL,
  `kode_kas` varchar(25) Default NULL,
  `jumlah` decimal(10,2) Default '0.00',
  `operator` varchar(50) Default NULL,
  `pr` varchar(25) Default NULL,
  `kode_pelanggan` varchar(50) Default NULL,
  `nama_pelanggan` varchar(50) Default NULL
) ENGINE=InnoDB;
ALTER TABLE pemasukan ADD PRIMARY KEY (`kode`);
ALTER TABLE pemasukan ADD INDEX `tanggal` (`tanggal`);

CREATE TABLE `pembayaran_angsuran` (
  `kode` varchar(35) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `angsuran_ke` int(11) Default '0',
  `kode_pelanggan` varchar(15) Default NULL,
  `kode_faktur` varchar(25) Default NULL,
  `jumlah` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;
ALTER TABLE pembayaran_angsuran ADD PRIMARY KEY (`kode`);

CREATE TABLE `pembelian` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `supplier` varchar(15) Default NULL,
  `kode_kas` varchar(15) Default NULL,
  `keterangan` varchar(50) Default NULL,
  `diskon` decimal(15,2) Default '0.00',
  `tax` decimal(15,2) Default '0.00',
  `jumlah` decimal(15,2) Default '0.00',
  `operator` varchar(15) Default NULL,
  `jt` decimal(15,2) Default '0.00',
  `lunas` varchar(5) Default NULL,
  `visa` varchar(15) Default NULL,
  `nomor_visa` varchar(25) Default NULL,
  `nama_visa` varchar(25) Default NULL,
  `hutang` decimal(15,2) Default '0.00',
  `po` varchar(5) Default 'False',
  `receive` varchar(5) Default 'True',
  `jasakirim` varchar(50) Default NULL,
  `biayakirim` decimal(15,2) Default '0.00',
  `lokasistok` varchar(10) Default 'toko',
  `pr` varchar(25) Default NULL,
  `kode_deposit_giro` varchar(15) Default NULL,
  `count_dep_giro` decimal(15,2) Default '0.00',
  `kekurangan_deposit` decimal(15,2) Default '0.00',
  `penggunaan_deposit` decimal(15,2) Default '0.00',
  `kekurangan_sdh_dibayar` varchar(5) Default 'False'
) ENGINE=InnoDB;
ALTER TABLE pembelian ADD PRIMARY KEY (`kode`);

CREATE TABLE `penerimaan_return` (
  `kode` varchar(15) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `kode_barang` varchar(15) Default NULL,
  `nama_barang` varchar(25) Default NULL,
  `satuan` varchar(15) Default NULL,
  `kode_return` varchar(15) Default NULL,
  `tanggal_return` date Default NULL,
  `sn_lama` varchar(25) Default NULL,
  `qty_terima` decimal(10,2) Default NULL,
  `harga` decimal(10,2) Default NULL,
  `jumlah` decimal(10,2) Default NULL,
  `ket` varchar(50) Default NULL,
  `sn_baru` varchar(25) Default NULL,
  `operator` varchar(25) Default NULL,
  `lokasistok` varchar(10) Default 'toko',
  `kode_kas` varchar(25) Default NULL,
  `stok_by_ukuran_warna` varchar(5) Default 'False',
  `ukuran` varchar(25) Default NULL,
  `warna` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE penerimaan_return ADD PRIMARY KEY (`kode`);

CREATE TABLE `pengambilanbarang` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `operator` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE pengambilanbarang ADD PRIMARY KEY (`kode`);

CREATE TABLE `pengeluaran` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `kd_biaya` varchar(25) Default NULL,
  `keterangan` varchar(50) Default NULL,
  `kode_kas` varchar(25) Default NULL,
  `jumlah` decimal(15,2) Default '0.00',
  `operator` varchar(50) Default NULL,
  `pr` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE pengeluaran ADD PRIMARY KEY (`kode`);
ALTER TABLE pengeluaran ADD INDEX `tanggal` (`tanggal`);

CREATE TABLE `pengiriman` (
  `kode` varchar(50) NOT NULL  Default ''
) ENGINE=InnoDB;
ALTER TABLE pengiriman ADD PRIMARY KEY (`kode`);

CREATE TABLE `pengirimanpo` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `pelanggan` varchar(25) Default NULL,
  `jasakirim` varchar(15) Default NULL,
  `biayakirim` decimal(15,2) Default '0.00',
  `namapengirim` varchar(25) Default NULL,
  `alamatpengirim` varchar(50) Default NULL,
  `namapenerima` varchar(25) Default NULL,
  `alamatpenerima` varchar(50) Default NULL
) ENGINE=InnoDB;
ALTER TABLE pengirimanpo ADD PRIMARY KEY (`kode`);

CREATE TABLE `pengirimanproduksi` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `pelanggan` varchar(25) Default NULL,
  `jasakirim` varchar(15) Default NULL,
  `biayakirim` decimal(15,2) Default '0.00',
  `namapengirim` varchar(25) Default NULL,
  `alamatpengirim` varchar(50) Default NULL,
  `namapenerima` varchar(25) Default NULL,
  `alamatpenerima` varchar(50) Default NULL
) ENGINE=InnoDB;
ALTER TABLE pengirimanproduksi ADD PRIMARY KEY (`kode`);

CREATE TABLE `penjualan` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `pelanggan` varchar(200) Default '--',
  `nama_pelanggan` varchar(50) Default 'Tanpa Nama',
  `alamat_pelanggan` varchar(200) Default 'Tanpa Alamat',
  `member` varchar(5) Default 'False',
  `kode_kas` varchar(15) Default NULL,
  `keterangan` varchar(50) Default NULL,
  `angsuran` int(11) Default '0',
  `subtotal` decimal(15,2) Default '0.00',
  `diskon` varchar(25) Default '0',
  `diskon_rupiah` decimal(15,2) Default '0.00',
  `tax` varchar(25) Default '0',
  `tax_rupiah` decimal(15,2) Default '0.00',
  `jumlah` decimal(15,2) Default '0.00',
  `bayar` decimal(15,2) Default '0.00',
  `kembali` decimal(15,2) Default '0.00',
  `operator` varchar(50) Default NULL,
  `point_penjualan` decimal(15,2) Default '0.00',
  `jt` decimal(15,2) Default '0.00',
  `lunas` varchar(5) Default NULL,
  `visa` varchar(15) Default NULL,
  `nomor_visa` varchar(25) Default NULL,
  `nama_visa` varchar(25) Default NULL,
  `jenis` varchar(25) Default NULL,
  `piutang` decimal(15,2) Default '0.00',
  `po` varchar(5) Default 'False',
  `receive` varchar(5) Default 'False',
  `jasakirim` varchar(50) Default NULL,
  `biayakirim` decimal(15,2) Default '0.00',
  `pelanggan_visa` varchar(25) Default NULL,
  `kasir` varchar(25) Default NULL,
  `tahan` varchar(5) Default 'False',
  `status` varchar(25) Default 'BELUM DIKIRIM',
  `spg` varchar(25) Default NULL,
  `jam` time Default NULL,
  `pembulatan` decimal(15,2) Default '0.00',
  `status_pengiriman` varchar(15) Default 'PENDING',
  `card` decimal(15,2) Default '0.00',
  `card_rupiah` decimal(15,2) Default '0.00',
  `cashout` decimal(15,2) Default '0.00',
  `sales` varchar(25) Default NULL,
  `shif` varchar(4) Default '1',
  `pr` varchar(25) Default 'BEBAS',
  `dicetak` varchar(5) Default 'True',
  `hrg_termasuk_pajak` varchar(5) Default 'False',
  `no_faktur_pajak` varchar(50) Default NULL,
  `pajak_jumhrgjual` decimal(15,2) Default '0.00',
  `pajak_jumpotongan` decimal(15,2) Default '0.00',
  `pajak_totdpp` decimal(15,2) Default '0.00',
  `pajak_jumpajak` decimal(15,2) Default '0.00',
  `trx_vcr` varchar(5) Default 'False',
  `kd_vcr` varchar(50) Default NULL,
  `jum_vcr` decimal(15,2) Default '0.00',
  `bayar_instansi_kode` varchar(50) Default NULL,
  `bayar_instansi_sejumlah` decimal(15,2) Default '0.00',
  `kode_pemasukan` varchar(25) Default NULL,
  `bunga_angs_rp` decimal(15,2) Default '0.00',
  `bunga_angs` decimal(15,2) Default '0.00',
  `masuk_tabungan` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;
ALTER TABLE penjualan ADD PRIMARY KEY (`kode`);
ALTER TABLE penjualan ADD INDEX `tanggal` (`tanggal`);

CREATE TABLE `pesan` (
  `kode` decimal(15,0) NOT NULL  Default '0',
  `tanggal` date Default NULL,
  `jam` time Default NULL,
  `pengirim` varchar(50) Default NULL,
  `penerima` varchar(50) Default NULL,
  `isi` varchar(200) Default NULL,
  `terkirim_dibaca` varchar(5) Default 'False',
  `jenis` varchar(15) Default 'OUTBOX'
) ENGINE=InnoDB;
ALTER TABLE pesan ADD PRIMARY KEY (`kode`);

CREATE TABLE `phonebook` (
  `telp` varchar(50) NOT NULL  Default '',
  `nama` varchar(35) Default NULL
) ENGINE=InnoDB;
ALTER TABLE phonebook ADD PRIMARY KEY (`telp`);

CREATE TABLE `pin_sambungan` (
  `pin` varchar(25) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `piutang` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `pelanggan` varchar(100) Default NULL,
  `alamat` varchar(50) Default NULL,
  `jumlah` decimal(15,2) Default '0.00',
  `kode_kas` varchar(25) Default NULL,
  `ket` varchar(50) Default NULL,
  `operator` varchar(25) Default NULL,
  `member` varchar(5) Default 'False',
  `cabang` varchar(5) Default 'False',
  `pr` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE piutang ADD PRIMARY KEY (`kode`);

CREATE TABLE `postingtrx` (
  `kode` int(10) unsigned NOT NULL  Default '0',
  `trx` tinyint(4) NOT NULL  Default '0',
  `kodeasli` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE postingtrx ADD PRIMARY KEY (`kode`);

CREATE TABLE `produksi` (
  `kode` varchar(50) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `keterangan` varchar(50) Default NULL,
  `dp` decimal(15,2) Default '0.00',
  `kode_kas` varchar(50) Default NULL,
  `jenispelanggan` varchar(50) Default 'PERORANGAN',
  `pelanggan` varchar(50) Default NULL,
  `jasakirim` varchar(50) Default NULL,
  `biayakirim` varchar(50) Default NULL,
  `operator` varchar(50) Default NULL,
  `receive` varchar(5) Default 'False',
  `tukangjahit` varchar(50) Default NULL,
  `status` varchar(50) Default NULL,
  `tglhrsselesai` date Default NULL,
  `tglselesai` date Default NULL,
  `jumlah` decimal(15,2) Default '0.00',
  `denda` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;
ALTER TABLE produksi ADD PRIMARY KEY (`kode`);

CREATE TABLE `range_point` (
  `dari` decimal(10,2) Default '0.00',
  `sampai` decimal(10,2) Default '0.00',
  `komisi` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;
INSERT INTO range_point VALUES ("100","110","35000"),
("90","100","30000"),
("80","90","25000");

CREATE TABLE `rayon` (
  `kode` varchar(5) NOT NULL  Default '',
  `nama` varchar(15) Default NULL
) ENGINE=InnoDB;
ALTER TABLE rayon ADD PRIMARY KEY (`kode`);

CREATE TABLE `request` (
  `kode` varchar(25) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `request_faktur_penjualan` (
  `kode` varchar(50) Default NULL,
  `tanggal` date Default NULL,
  `operator` varchar(50) Default NULL,
  `hid` varchar(50) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `return_pembelian` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `kode_barang` varchar(25) Default NULL,
  `nama_barang` varchar(50) Default NULL,
  `satuan` varchar(15) Default NULL,
  `no_faktur` varchar(25) Default NULL,
  `tgl_beli` date Default NULL,
  `supplier` varchar(15) Default NULL,
  `sn` varchar(25) Default NULL,
  `qty` decimal(10,2) Default '0.00',
  `harga` decimal(10,2) Default '0.00',
  `jumlah` decimal(10,2) Default NULL,
  `alasan` varchar(50) Default NULL,
  `kode_kas` varchar(25) Default NULL,
  `operator` varchar(15) Default NULL,
  `kembali` varchar(5) Default 'False',
  `lokasistok` varchar(10) Default 'toko',
  `stok_by_ukuran_warna` varchar(5) Default 'False',
  `ukuran` varchar(25) Default NULL,
  `warna` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE return_pembelian ADD PRIMARY KEY (`kode`);

CREATE TABLE `return_penjualan` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `jenis_penjualan` varchar(25) Default NULL,
  `no_faktur` varchar(15) Default NULL,
  `tgl_jual` date Default NULL,
  `kode_barang` varchar(15) Default NULL,
  `nama_barang` varchar(25) Default NULL,
  `satuan` varchar(15) Default NULL,
  `sn` varchar(25) Default NULL,
  `qty` decimal(10,2) Default '0.00',
  `harga` decimal(10,2) Default '0.00',
  `diskon` decimal(10,2) Default '0.00',
  `jumlah` decimal(10,2) Default '0.00',
  `alasan` varchar(50) Default NULL,
  `kode_kas` varchar(25) Default NULL,
  `operator` varchar(15) Default NULL,
  `hpp` decimal(15,2) Default '0.00',
  `pr` varchar(25) Default NULL,
  `tipe` varchar(25) Default NULL,
  `kode_header` varchar(25) Default NULL,
  `lokasistok` varchar(25) Default 'toko',
  `isi` decimal(15,2) Default '1.00',
  `stok_by_ukuran_warna` varchar(5) Default 'False',
  `ukuran` varchar(25) Default NULL,
  `warna` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE return_penjualan ADD PRIMARY KEY (`kode`);
ALTER TABLE return_penjualan ADD INDEX `tanggal` (`tanggal`);

CREATE TABLE `sales` (
  `kode` varchar(25) NOT NULL  Default '',
  `nama` varchar(50) Default NULL,
  `alamat` varchar(100) Default NULL,
  `telp` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE sales ADD PRIMARY KEY (`kode`);
INSERT INTO sales VALUES ("UMUM","SALES UMUM","---","---");

CREATE TABLE `sales_supplier` (
  `nama` varchar(25) Default NULL,
  `telp` varchar(25) Default NULL,
  `kode_supplier` varchar(25) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `satuanbeli` (
  `nama` varchar(25) NOT NULL  Default ''
) ENGINE=InnoDB;
ALTER TABLE satuanbeli ADD PRIMARY KEY (`nama`);
INSERT INTO satuanbeli VALUES ("PCS"),
("BOX"),
("DOS"),
("KG"),
("PACK"),
("SET"),
("BTL"),
("LSN"),
("RIM"),
("ROLL"),
("METER"),
("LBR"),
("BKS"),
("SAK"),
("KRG"),
("TAB"),
("STRIP"),
("BH"),
("UNIT"),
("PSG"),
("GRAM"),
("LTR"),
("ONS"),
("KODI"),
("GROSS"),
("IKAT"),
("KLG"),
("TUBE"),
("POT"),
("SACHET"),
("BAL"),
("CM"),
("BTG"),
("BIJI"),
("EKOR"),
("BUNGKUS"),
("JRG"),
("CTN"),
("PAIL"),
("DRUM");

CREATE TABLE `satuanjual` (
  `nama` varchar(25) NOT NULL  Default ''
) ENGINE=InnoDB;
ALTER TABLE satuanjual ADD PRIMARY KEY (`nama`);
INSERT INTO satuanjual VALUES ("PCS"),
("BOX"),
("DOS"),
("BTL"),
("KG"),
("PACK"),
("SET"),
("LSN"),
("RIM"),
("ROLL"),
("METER"),
("LBR"),
("BKS"),
("SAK"),
("KRG"),
("TAB"),
("STRIP"),
("BH"),
("UNIT"),
("PSG"),
("GRAM"),
("LTR"),
("ONS"),
("KODI"),
("IKAT"),
("KLG"),
("TUBE"),
("POT"),
("SACHET"),
("BAL"),
("CM"),
("BTG"),
("BIJI"),
("EKOR"),
("BUNGKUS"),
("JRG"),
("CTN"),
("PAIL");

CREATE TABLE `set_point_member` (
  `jumlah1` decimal(15,2) Default '0.00',
  `point1` decimal(15,2) Default '0.00',
  `jumlah2` decimal(15,2) Default '0.00',
  `point2` decimal(15,2) Default '0.00',
  `jumlah3` decimal(15,2) Default '0.00',
  `point3` decimal(15,2) Default '0.00',
  `jumlah4` decimal(15,2) Default '0.00',
  `point4` decimal(15,2) Default '0.00',
  `jumlah5` decimal(15,2) Default '0.00',
  `point5` decimal(15,2) Default '0.00',
  `jumlah6` decimal(15,2) Default '0.00',
  `point6` decimal(15,2) Default '0.00',
  `jumlah7` decimal(15,2) Default '0.00',
  `point7` decimal(15,2) Default '0.00',
  `jumlah8` decimal(15,2) Default '0.00',
  `point8` decimal(15,2) Default '0.00',
  `berlakukelipatan` varchar(5) Default 'False'
) ENGINE=InnoDB;

CREATE TABLE `setup_perusahaan` (
  `nama` varchar(50) NOT NULL  Default '0',
  `alamat` text,
  `telp` varchar(50) Default NULL,
  `fax` varchar(25) Default NULL,
  `kota` varchar(50) Default NULL,
  `propinsi` varchar(50) Default NULL,
  `negara` varchar(50) Default NULL,
  `lokasi` varchar(7) Default 'PUSAT',
  `kd_pembelian` char(3) Default NULL,
  `kd_return_pembelian` char(3) Default NULL,
  `kd_terima_return` char(3) Default NULL,
  `kd_penjualan_toko` char(3) Default NULL,
  `kd_return_penjualan` char(3) Default NULL,
  `kd_pengeluaran` char(3) Default NULL,
  `kd_bayar_hutang` char(3) Default NULL,
  `kd_bayar_piutang` char(3) Default NULL,
  `kd_mutasi_kas` char(3) Default NULL,
  `kd_tukar_point` char(3) Default NULL,
  `kd_penyesuaian_stok` char(3) Default NULL,
  `footer_pembelian` text,
  `tutup_form_setelah_disimpan` varchar(5) Default NULL,
  `aktivkan_login` varchar(5) Default NULL,
  `id_operator` varchar(50) Default NULL,
  `nama_operator` varchar(100) Default NULL,
  `preview_moda` varchar(5) Default NULL,
  `point_member` decimal(10,2) Default '0.00',
  `jumlah_point_member` decimal(10,2) Default '0.00',
  `clear_point_member` varchar(5) Default NULL,
  `point_komisi_member` decimal(10,2) Default '0.00',
  `clear_point_pelanggan` varchar(5) Default NULL,
  `identitas_cabang` varchar(25) Default NULL,
  `abaikanstok` varchar(5) Default 'False',
  `tinggilaporan` decimal(15,2) Default '0.00',
  `tingginota` decimal(15,2) Default '0.00',
  `tinggitext` decimal(15,2) Default '0.00',
  `otomatis_tambah_beli` varchar(5) Default 'True',
  `otomatis_tambah_jual` varchar(5) Default 'True',
  `mode_cari_jual` varchar(15) Default 'kode',
  `footer_penjualan_toko` text,
  `footer_penjualan_partai` text,
  `footer_penjualan_cabang` text,
  `footer_penjualan_karyawan` text,
  `footer_penjualan_member` text,
  `mode_cetak_struk` varchar(15) Default 'preview',
  `otomatis_backup` varchar(5) Default 'False',
  `format_diskon_jual` varchar(10) Default 'Persen',
  `proteksi_harga_jual` varchar(15) Default 'Aktiv',
  `kd_po` char(3) Default 'KPO',
  `kd_po_jual` char(3) Default 'KPO',
  `kd_produksi` varchar(50) Default NULL,
  `lock_diskon` varchar(5) Default 'False',
  `metodehpp` varchar(15) Default 'FIFO',
  `metode_hpp` varchar(15) Default 'FIFO',
  `kd_pemasukan` char(3) Default 'TPK',
  `logo` varchar(200) Default NULL,
  `kode_lokasi` char(3) Default NULL,
  `header` varchar(25) Default NULL,
  `stok_boleh_minus` varchar(5) Default 'False',
  `nonpwp` varchar(50) Default NULL,
  `kode` varchar(50) Default '001',
  `alamat_server` varchar(50) Default 'http://www.tokoqib.net',
  `pesan_penerimaan_data` varchar(5) Default 'True',
  `otomatis_terima_data` varchar(5) Default 'True',
  `kode_kas_otomatis` varchar(25) Default 'KP',
  `kode_supplier_otomatis` varchar(25) Default 'PST',
  `username` varchar(25) Default NULL,
  `pass` varchar(25) Default NULL,
  `penyamaran_hpp` varchar(15) Default 'TIDAK',
  `kode_otomatis` varchar(5) Default 'Tidak',
  `otomatis_update_hpp` varchar(5) Default 'True',
  `tidakbolehhargajuallebihbesardarihargabeli` varchar(50) Default 'False',
  `multi_stok` varchar(5) Default 'False',
  `pembulatan_otomatis` varchar(5) Default 'False',
  `samar_0` char(1) Default 'Q',
  `samar_1` char(1) Default 'W',
  `samar_2` char(1) Default 'E',
  `samar_3` char(1) Default 'R',
  `samar_4` char(1) Default 'T',
  `samar_5` char(1) Default 'Y',
  `samar_6` char(1) Default 'U',
  `samar_7` char(1) Default 'I',
  `samar_8` char(1) Default 'O',
  `samar_9` char(1) Default 'P',
  `samar_titik` char(1) Default 'A',
  `samar_koma` char(1) Default 'S',
  `drop_order_penjualan` varchar(5) Default 'False',
  `fitur_canvasing_aktiv` varchar(5) Default 'False',
  `fitur_shift` varchar(5) Default 'False',
  `logo_jual` varchar(200) Default NULL,
  `timer_order_penjualan` varchar(5) Default 'False',
  `lvl_hrg_tk_1` varchar(5) Default 'False',
  `nonppkp` varchar(50) Default NULL,
  `formatfaktur` varchar(25) Default 'Default',
  `formatfaktur_digit` int(3) Default '15',
  `pwd_wb` varchar(200) Default NULL,
  `noseri` varchar(15) Default NULL,
  `usr_pwd` varchar(25) Default NULL,
  `bg_card` varchar(250) Default NULL,
  `footer_faktur` varchar(50) Default '** Terima Kasih **',
  `kode_pelanggan_otomatis` varchar(5) Default 'TIDAK',
  `point_isi_otomatis_dari_laba_penjualan` varchar(5) Default 'False',
  `nilai_point_isi_otomatis_dari_laba_penjualan` decimal(15,2) Default '0.00',
  `hrg_per_supplier_aktiv` varchar(5) Default 'False',
  `oks_kirim_jual_active` varchar(5) Default 'False',
  `teks_berjalan_penjualan` varchar(200) Default NULL,
  `auto_start_apache` varchar(5) Default 'False',
  `harga_jual_include_pajak` varchar(5) Default 'False',
  `semua_barang_kena_pajak` varchar(5) Default 'True',
  `semua_pelanggan_kena_pajak` varchar(5) Default 'True',
  `default_centang_pajak` varchar(5) Default 'True',
  `default_centang_pajak_dipelanggan` varchar(5) Default 'True',
  `ppn_otomatis_terisi` varchar(5) Default 'False',
  `ppn_otomatis_terisi_senilai` decimal(15,2) Default '10.00',
  `isi_no_faktur_pajak` varchar(5) Default 'False',
  `fitur_faktur_pajak` varchar(5) Default 'True',
  `nama_pkp` varchar(50) Default NULL,
  `alamat_pkp` varchar(200) Default NULL,
  `isi_manual_barang_penjualan` varchar(5) Default 'False',
  `pin_sms` varchar(15) Default '8475',
  `formatfaktur_custom` varchar(10) Default NULL,
  `label_penjualan_toko` varchar(25) Default 'PENJUALAN TOKO',
  `label_penjualan_partai` varchar(25) Default 'PENJUALAN PARTAI',
  `label_penjualan_cabang` varchar(25) Default 'PENJUALAN CABANG',
  `label_hrg_p_toko` varchar(25) Default 'HARGA TOKO',
  `label_hrg_p_partai` varchar(25) Default 'HARGA PARTAI',
  `label_hrg_p_cabang` varchar(25) Default 'HARGA CABANG',
  `footer_faktur2` varchar(50) Default 'Silahkan datang kembali',
  `kembalian_boleh_input_tabungan` varchar(5) Default 'False',
  `label_penjualan_lain` varchar(25) Default 'PENJUALAN LAIN',
  `label_hrg_p_lain` varchar(25) Default 'HARGA LAIN',
  `urlserver` varchar(50) Default 'http://www.tokoqib.net/api',
  `d_global_hanya_jika_blm_diskon_detail` varchar(5) Default 'False',
  `md_dev` varchar(5) Default 'False'
) ENGINE=InnoDB;
ALTER TABLE setup_perusahaan ADD PRIMARY KEY (`nama`);
INSERT INTO setup_perusahaan VALUES ("TOKO QIB","ALAMAT QIB","","","","PROPINSI","Indonesia","PUSAT","R21","R22","R23","R43","R44","R31","R32","R33","R34","R36","R35","Barang yang sudah diterima sesuai pesanan","False","False","MASTER","MASTER","True","50000","1","False","25","False","CAB-A","False","528","0","528","True","True","nama","Barang yang sudah dibeli tidak dapat dikembalikan","Periksa barang sebelum meninggalkan toko","Barang kiriman pusat","","","preview","False","Persen","Aktiv","KPO","KPO","","False","FIFO","LIFO","TPK","","","SLOGAN TOKO","True","","001","http://www.tokoqib.net","False","False","KP","PST","","","TIDAK","TIDAK","True","False","True","False","Q","W","E","R","T","Y","U","I","O","P","A","S","False","False","False","","False","False","","Default","15","","1001","","","Terima kasih","TIDAK","False","0","False","False","","False","False","True","True","True","True","False","10","False","True","","","False","8475","","PENJUALAN TOKO","PENJUALAN PARTAI","PENJUALAN CABANG","HARGA TOKO","HARGA PARTAI","HARGA CABANG","Silahkan datang kembali","False","PENJUALAN LAIN","HARGA LAIN","http://www.tokoqib.net/api","False","False");

CREATE TABLE `stok_per_ukuran_warna` (
  `kode_barang` varchar(50) Default NULL,
  `ukuran` varchar(50) Default NULL,
  `warna` varchar(50) Default NULL,
  `toko` decimal(15,2) Default '0.00',
  `gudang` decimal(15,2) Default '0.00',
  `harga` decimal(15,2) Default '0.00',
  `gambar` varchar(200) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `subitempenjualan` (
  `no_faktur` varchar(25) Default NULL,
  `kode_barang` varchar(25) Default NULL,
  `nama_barang` varchar(50) Default NULL,
  `satuan` varchar(25) Default NULL,
  `qty` decimal(15,2) Default '0.00',
  `harga` decimal(15,2) Default '0.00',
  `subtotal` decimal(15,2) Default '0.00',
  `kd_barang` varchar(25) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `supplier` (
  `kode` varchar(25) NOT NULL  Default '',
  `nama` varchar(50) Default NULL,
  `alamat` varchar(200) Default NULL,
  `saldo_piutang` decimal(15,2) Default '0.00',
  `tgl_saldo` date Default NULL,
  `nomor` varchar(50) Default NULL,
  `telp` varchar(25) Default NULL,
  `fax` varchar(25) Default NULL,
  `email` varchar(50) Default NULL,
  `no_npwp` varchar(50) Default NULL,
  `tampil` varchar(5) Default 'False',
  `kdgrouphrg` varchar(25) Default NULL,
  `kota` varchar(50) Default NULL,
  `alamat2` varchar(200) Default NULL,
  `contact` varchar(50) Default NULL,
  `saldo_deposit` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;
ALTER TABLE supplier ADD PRIMARY KEY (`kode`);
INSERT INTO supplier VALUES ("001","Nama Supplier","Alamat Supplier","0.00",NULL,NULL,NULL,NULL,NULL,NULL,"False",NULL,NULL,NULL,NULL,"0.00"),
("--","Supplier Bebas",NULL,"0.00",NULL,NULL,NULL,NULL,NULL,NULL,"False",NULL,NULL,NULL,NULL,"0.00"),
("PST","PUSAT",NULL,"0.00",NULL,NULL,NULL,NULL,NULL,NULL,"False",NULL,NULL,NULL,NULL,"0.00");

CREATE TABLE `tabel_angsuran` (
  `kode` varchar(35) Default NULL,
  `angsuranke` int(11) Default '0',
  `tanggal` date Default NULL,
  `jumlah` decimal(15,2) Default '0.00',
  `dibayar` varchar(5) Default 'False',
  `tanggal_pembayaran` date Default NULL
) ENGINE=InnoDB;

CREATE TABLE `tabungan` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `jam` time Default NULL,
  `pelanggan` varchar(15) Default NULL,
  `jumlah` decimal(15,2) Default '0.00',
  `jenis` varchar(10) Default 'DEBET',
  `keterangan` varchar(50) Default NULL,
  `kode_kas` varchar(25) Default NULL,
  `sumber` varchar(15) Default 'NONE',
  `sumber_faktur` varchar(25) Default NULL
) ENGINE=InnoDB;
ALTER TABLE tabungan ADD PRIMARY KEY (`kode`);

CREATE TABLE `temp` (
  `nama` varchar(50) Default NULL,
  `jumlah` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;
INSERT INTO temp VALUES ("TUNAI","0"),
("KREDIT","0"),
("KARTU","0");

CREATE TABLE `temp_barang` (
  `kode` varchar(50) Default NULL,
  `nama` varchar(50) Default NULL,
  `kategori` varchar(50) Default NULL,
  `satuan` varchar(50) Default NULL,
  `qty` varchar(50) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `temp_barang_diskon` (
  `kode` varchar(25) Default NULL,
  `kode_barang` varchar(50) Default NULL,
  `nama_barang` varchar(50) Default NULL,
  `qty` decimal(15,2) Default '0.00',
  `harga` decimal(15,2) Default '0.00',
  `satuan` varchar(25) Default NULL,
  `jenis` varchar(25) Default NULL,
  `hpp` decimal(15,2) Default '0.00',
  `kode_barang_sbr` varchar(25) Default NULL,
  `diskon` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `temp_grafik` (
  `bulan` decimal(10,2) Default '0.00',
  `qty` decimal(10,2) Default '0.00'
) ENGINE=InnoDB;
INSERT INTO temp_grafik VALUES ("1","0"),
("2","0"),
("3","0"),
("4","0"),
("5","0"),
("6","0"),
("7","0"),
("8","0"),
("9","0"),
("10","0"),
("11","0"),
("12","0"),
("13","0"),
("14","0"),
("15","0"),
("16","0"),
("17","0"),
("18","0"),
("19","0"),
("20","0"),
("21","0"),
("22","0"),
("23","0"),
("24","0"),
("25","0"),
("26","0"),
("27","0"),
("28","0"),
("29","0"),
("30","0"),
("31","0");

CREATE TABLE `temp_grafik_tahun` (
  `tahun` decimal(10,2) Default '0.00',
  `qty` decimal(10,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `temp_item_hutang` (
  `kode` varchar(25) Default NULL,
  `kode_hutang` varchar(50) Default NULL,
  `jumlah` decimal(10,2) unsigned Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `temp_item_lap_laba_rugi` (
  `kode` varchar(50) Default NULL,
  `kode_barang` varchar(50) Default NULL,
  `qty` decimal(10,2) Default '0.00',
  `harga_jual` decimal(10,2) Default '0.00',
  `harga_pokok` decimal(10,2) Default '0.00',
  `selisih` decimal(10,2) Default '0.00',
  `laba_rugi` decimal(10,2) Default '0.00',
  `biaya` decimal(10,2) Default '0.00',
  `tampilkan` varchar(5) Default 'False'
) ENGINE=InnoDB;

CREATE TABLE `temp_jurnal` (
  `kode_kas` varchar(25) Default NULL,
  `tanggal` date Default NULL,
  `kode` varchar(25) Default NULL,
  `keterangan` varchar(50) Default NULL,
  `debet` decimal(15,2) Default '0.00',
  `kredit` decimal(15,2) Default '0.00',
  `saldo` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `temp_kartu_stok` (
  `tanggal` date Default NULL,
  `kode` varchar(25) Default NULL,
  `customer` varchar(25) Default NULL,
  `stokawal` decimal(15,2) Default '0.00',
  `masuk` decimal(15,2) Default '0.00',
  `keluar` decimal(15,2) Default '0.00',
  `sisa` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `temp_kas` (
  `kode` varchar(50) Default NULL,
  `saldo_sebelum` decimal(15,2) Default '0.00',
  `saldo_setelah` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `temp_kategori` (
  `kode` varchar(200) Default NULL,
  `nama` varchar(200) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `temp_lap_absensi` (
  `no` varchar(15) Default NULL,
  `nis` varchar(25) Default NULL,
  `nama` varchar(50) Default NULL,
  `t1` varchar(50) Default NULL,
  `t2` varchar(50) Default NULL,
  `t3` varchar(50) Default NULL,
  `t4` varchar(50) Default NULL,
  `t5` varchar(50) Default NULL,
  `t6` varchar(50) Default NULL,
  `t7` varchar(50) Default NULL,
  `t8` varchar(50) Default NULL,
  `t9` varchar(50) Default NULL,
  `t10` varchar(50) Default NULL,
  `t11` varchar(50) Default NULL,
  `t12` varchar(50) Default NULL,
  `t13` varchar(50) Default NULL,
  `t14` varchar(50) Default NULL,
  `t15` varchar(50) Default NULL,
  `t16` varchar(50) Default NULL,
  `t17` varchar(50) Default NULL,
  `t18` varchar(50) Default NULL,
  `t19` varchar(50) Default NULL,
  `t20` varchar(50) Default NULL,
  `t21` varchar(50) Default NULL,
  `t22` varchar(50) Default NULL,
  `t23` varchar(50) Default NULL,
  `t24` varchar(50) Default NULL,
  `t25` varchar(50) Default NULL,
  `t26` varchar(50) Default NULL,
  `t27` varchar(50) Default NULL,
  `t28` varchar(50) Default NULL,
  `t29` varchar(50) Default NULL,
  `t30` varchar(50) Default NULL,
  `t31` varchar(50) Default NULL,
  `jum_hadir` decimal(10,2) unsigned Default '0.00',
  `jum_sakit` decimal(10,2) unsigned Default NULL,
  `jum_izin` decimal(10,2) unsigned Default '0.00',
  `jum_alfa` decimal(10,2) unsigned Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `temp_lap_laba_rugi` (
  `tanggal` date Default NULL,
  `kode` varchar(25) Default NULL,
  `keterangan` varchar(50) Default NULL,
  `penjualan` decimal(10,2) Default '0.00',
  `hpp_jual` decimal(10,2) Default '0.00',
  `diskon` decimal(10,2) Default '0.00',
  `biaya` decimal(10,2) Default '0.00',
  `laba_rugi` decimal(10,2) Default '0.00'
) ENGINE=InnoDB;

CREATE TABLE `temp_lap_mutasi_hutang_piutang` (
  `tanggal` date Default NULL,
  `kode` varchar(25) Default NULL,
  `keterangan` varchar(50) Default NULL,
  `debet` decimal(10,2) unsigned Default '0.00',
  `kredit` decimal(10,2) unsigned Default '0.00',
  `saldo` decimal(10,2) unsigned Default '0.00',
  `supplier` varchar(100) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `temp_pelanggan` (
  `kode` varchar(200) Default NULL,
  `nama` varchar(200) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `temp_point` (
  `tanggal` date Default NULL,
  `kode` varchar(50) Default NULL,
  `kode_barang` varchar(50) Default NULL,
  `nama_barang` varchar(50) Default NULL,
  `qty` decimal(15,2) Default '0.00',
  `return` decimal(15,2) Default '0.00',
  `point` decimal(15,2) Default '0.00',
  `operator` varchar(200) Default NULL
) ENGINE=InnoDB;
INSERT INTO temp_point VALUES ("2013-01-01","R430000000001","BRG001","SABUN MANDI 100GR","1","0.00","1","MASTER"),
("2013-01-01","R430000000002","BRG002","PASTA GIGI 75GR","2","0.00","2","MASTER");

CREATE TABLE `temp_tanggal` (
  `tanggal` date Default NULL
) ENGINE=InnoDB;

CREATE TABLE `temp_warning_stok` (
  `kode` varchar(50) Default NULL,
  `nama` varchar(50) Default NULL,
  `stok` decimal(15,2) Default '0.00',
  `pbl` decimal(15,2) Default '0.00',
  `ws` varchar(50) Default NULL,
  `supp` varchar(50) Default NULL
) ENGINE=InnoDB;

CREATE TABLE `tukangjahit` (
  `kode` varchar(25) NOT NULL  Default '',
  `nama` varchar(50) Default NULL,
  `alamat` varchar(50) Default NULL,
  `telp` varchar(15) Default NULL
) ENGINE=InnoDB;
ALTER TABLE tukangjahit ADD PRIMARY KEY (`kode`);

CREATE TABLE `tukar_point` (
  `kode` varchar(25) NOT NULL  Default '',
  `tanggal` date Default NULL,
  `jam` time Default NULL,
  `id_member` varchar(200) Default NULL,
  `kode_barang` varchar(50) Default NULL,
  `nama_barang` varchar(50) Default NULL,
  `satuan` varchar(25) Default NULL,
  `qty` decimal(10,2) Default '0.00',
  `harga` decimal(10,2) Default '0.00',
  `jumlah` decimal(10,2) Default '0.00',
  `point_sebelum` decimal(10,2) Default '0.00',
  `point_kredit` decimal(10,2) Default '0.00',
  `operator` varchar(50) Default NULL,
  `hpp` decimal(15,2) Default '0.00',
  `jenis_tukar_point` varchar(15) Default 'BARANG',
  `kode_kas` varchar(15) Default NULL
) ENGINE=InnoDB;
ALTER TABLE tukar_point ADD PRIMARY KEY (`kode`);

CREATE TABLE `type` (
  `kode` varchar(50) NOT NULL  Default '',
  `nama` varchar(50) Default NULL,
  `hpp` decimal(15,2) Default NULL,
  `ongkosproduksi` decimal(15,2) Default NULL,
  `ongkosjahit` decimal(15,2) Default '0.00',
  `hargajual` decimal(15,2) Default NULL
) ENGINE=InnoDB;
ALTER TABLE type ADD PRIMARY KEY (`kode`);

CREATE TABLE `ukuran` (
  `kode` varchar(25) NOT NULL  Default ''
) ENGINE=InnoDB;
ALTER TABLE ukuran ADD PRIMARY KEY (`kode`);
INSERT INTO ukuran VALUES ("kecil"),
("L"),
("M"),
("S"),
("XL");

CREATE TABLE `update_database` (
  `Version` varchar(25) Default NULL,
  `Tanggal` date Default NULL
) ENGINE=InnoDB;
INSERT INTO update_database VALUES ("Mol-Ved-SP3-01",NULL),
("Mol-Ved-SP3-02",NULL),
("Mol-Ved-SP3-03",NULL),
("Mol-Ved-SP3-04",NULL),
("Mol-Ved-SP3-05",NULL),
("Mol-Ved-SP3-06",NULL),
("Mol-Ved-SP3-07",NULL),
("Mol-Ved-SP3-08",NULL),
("Mol-Ved-SP3-09",NULL),
("Mol-Ved-SP3-10",NULL),
("Mol-Ved-SP3-11",NULL),
("Mol-Ved-SP3-12",NULL),
("Mol-Ved-SP3-13",NULL),
("Mol-Ved-SP3-14",NULL),
("Mol-Ved-SP3-15",NULL),
("Mol-Ved-SP3-16",NULL),
("Mol-Ved-SP3-17",NULL),
("Mol-Ved-SP3-18",NULL),
("Mol-Ved-SP3-19",NULL),
("Mol-Ved-SP3-20",NULL),
("Mol-Ved-SP3-21",NULL),
("Mol-Ved-SP3-22",NULL),
("Mol-Ved-SP3-23",NULL),
("Mol-Ved-SP3-24",NULL),
("Mol-Ved-SP3-25",NULL),
("Mol-Ved-SP3-26",NULL),
("Mol-Ved-SP3-27",NULL),
("Mol-Ved-SP3-28",NULL),
("Mol-Ved-SP3-29",NULL),
("Mol-Ved-SP3-30",NULL),
("Mol-Ved-SP3-31",NULL),
("Mol-Ved-SP3-32",NULL),
("Mol-Ved-SP3-33",NULL),
("Mol-Ved-SP3-34",NULL),
("Mol-Ved-SP3-35",NULL),
("Mol-Ved-SP3-36",NULL),
("Mol-Ved-SP3-37",NULL),
("Mol-Ved-SP3-38",NULL),
("Mol-Ved-SP3-39",NULL),
("Mol-Ved-SP3-40",NULL),
("Mol-Ved-SP3-41",NULL),
("Mol-Ved-SP3-42",NULL),
("Mol-Ved-SP3-43",NULL),
("Mol-Ved-SP3-44",NULL),
("Mol-Ved-SP3-45",NULL),
("Mol-Ved-SP3-46",NULL),
("Mol-Ved-SP3-47",NULL),
("Mol-Ved-SP3-48",NULL),
("Mol-Ved-SP3-49",NULL),
("Mol-Ved-SP3-50",NULL),
("Mol-Ved-SP3-51",NULL),
("Mol-Ved-SP3-52",NULL),
("Mol-Ved-SP3-53",NULL),
("Mol-Ved-SP3-54",NULL),
("Mol-Ved-SP3-55",NULL),
("Mol-Ved-SP3-56",NULL),
("Mol-Ved-SP3-57",NULL),
("Mol-Ved-SP3-58",NULL),
("Mol-Ved-SP3-59",NULL),
("Mol-Ved-SP3-60",NULL),
("Mol-Ved-SP3-61",NULL),
("Mol-Ved-SP3-62",NULL),
("Mol-Ved-SP3-63",NULL),
("Mol-Ved-SP3-64",NULL),
("Mol-Ved-SP3-65",NULL),
("Mol-Ved-SP3-66",NULL),
("Mol-Ved-SP3-67",NULL),
("Mol-Ved-SP3-68",NULL),
("Mol-Ved-SP3-69",NULL),
("Mol-Ved-SP3-70",NULL),
("Mol-Ved-SP3-71",NULL),
("Mol-Ved-SP3-72",NULL),
("Mol-Ved-SP3-73",NULL),
("Mol-Ved-SP3-74",NULL),
("Mol-Ved-SP3-75",NULL),
("Mol-Ved-SP3-76",NULL),
("Mol-Ved-SP3-77",NULL),
("Mol-Ved-SP3-78",NULL),
("Mol-Ved-SP3-79",NULL),
("Mol-Ved-SP3-80",NULL),
("Mol-Ved-SP3-81",NULL),
("Mol-Ved-SP3-82",NULL),
("Mol-Ved-SP3-83",NULL),
("Mol-Ved-SP3-84",NULL),
("Mol-Ved-SP3-85",NULL),
("Mol-Ved-SP3-86",NULL),
("Mol-Ved-SP3-87",NULL),
("Mol-Ved-SP3-88",NULL),
("Mol-Ved-SP3-89",NULL),
("Mol-Ved-SP3-90",NULL),
("Mol-Ved-SP3-91",NULL),
("Mol-Ved-SP3-92",NULL),
("Mol-Ved-SP3-93",NULL),
("Mol-Ved-SP3-94",NULL),
("Mol-Ved-SP3-95",NULL),
("Mol-Ved-SP4-01",NULL),
("Mol-Ved-SP4-02",NULL),
("Mol-Ved-SP4-03",NULL),
("Mol-Ved-SP4-04",NULL),
("Mol-Ved-SP4-05",NULL);
INSERT INTO update_database VALUES ("Mol-Ved-SP4-06",NULL),
("Mol-Ved-SP4-07",NULL),
("Mol-Ved-SP4-08",NULL),
("Mol-Ved-SP4-09",NULL),
("Mol-Ved-SP4-10",NULL),
("Mol-Ved-SP4-11",NULL),
("Mol-Ved-SP4-12",NULL),
("Mol-Ved-SP4-13",NULL),
("Mol-Ved-SP4-14",NULL),
("Mol-Ved-SP4-15",NULL),
("Mol-Ved-SP4-16",NULL),
("Mol-Ved-SP4-17",NULL),
("Mol-Ved-SP4-18",NULL),
("Mol-Ved-SP4-19",NULL),
("Mol-Ved-SP4-20",NULL),
("Mol-Ved-SP4-21",NULL),
("Mol-Ved-SP4-22",NULL),
("Mol-Ved-SP4-23",NULL),
("Mol-Ved-SP4-24",NULL),
("Mol-Ved-SP4-25",NULL),
("Mol-Ved-SP4-26",NULL),
("Mol-Ved-SP4-27",NULL),
("Mol-Ved-SP4-28",NULL),
("Mol-Ved-SP4-29",NULL),
("Mol-Ved-SP4-30",NULL),
("Mol-Ved-SP4-31",NULL),
("Mol-Ved-SP4-32",NULL),
("Mol-Ved-SP4-33",NULL),
("Mol-Ved-SP4-34",NULL),
("Mol-Ved-SP4-35",NULL),
("Mol-Ved-SP4-36",NULL),
("Mol-Ved-SP4-37",NULL),
("Mol-Ved-SP4-38",NULL),
("Mol-Ved-SP4-39",NULL),
("Mol-Ved-SP4-40",NULL),
("Mol-Ved-SP4-41",NULL),
("Mol-Ved-SP4-42",NULL),
("Mol-Ved-SP4-43",NULL),
("Mol-Ved-SP4-44",NULL),
("Mol-Ved-SP4-45",NULL),
("Mol-Ved-SP4-46",NULL),
("Mol-Ved-SP4-47",NULL),
("Mol-Ved-SP4-48",NULL),
("Mol-Ved-SP4-49",NULL),
("Mol-Ved-SP4-50",NULL),
("Mol-Ved-SP4-51",NULL),
("Mol-Ved-SP4-52",NULL),
("Mol-Ved-SP4-53",NULL),
("Mol-Ved-SP4-54",NULL),
("Mol-Ved-SP4-55",NULL),
("Mol-Ved-SP4-56",NULL),
("Mol-Ved-SP4-57",NULL),
("Mol-Ved-SP4-58",NULL),
("Mol-Ved-SP4-59",NULL),
("Mol-Ved-SP4-60",NULL),
("Mol-Ved-SP4-61",NULL),
("Mol-Ved-SP4-62",NULL),
("Mol-Ved-SP4-63",NULL),
("Mol-Ved-SP4-64",NULL),
("Mol-Ved-SP4-65",NULL),
("Mol-Ved-SP4-66",NULL),
("Mol-Ved-SP4-67",NULL),
("Mol-Ved-SP4-68",NULL),
("Mol-Ved-SP4-69",NULL),
("Mol-Ved-SP4-70",NULL),
("Mol-Ved-SP4-71",NULL),
("Mol-Ved-SP4-72",NULL),
("Mol-Ved-SP4-73",NULL),
("Mol-Ved-SP4-74",NULL),
("Mol-Ved-SP4-75",NULL),
("Mol-Ved-SP4-76",NULL),
("Mol-Ved-SP4-77",NULL),
("Mol-Ved-SP4-78",NULL),
("Mol-Ved-SP4-79",NULL),
("Mol-Ved-SP4-80",NULL),
("Mol-Ved-SP4-81",NULL),
("Mol-Ved-SP4-82",NULL),
("Mol-Ved-SP4-83",NULL),
("Mol-Ved-SP4-84",NULL),
("Mol-Ved-SP4-85",NULL),
("Mol-Ved-SP4-86",NULL),
("Mol-Ved-SP4-87",NULL),
("Mol-Ved-SP4-88",NULL),
("Mol-Ved-SP4-89",NULL),
("Mol-Ved-SP4-90",NULL),
("Mol-Ved-SP4-91",NULL),
("Mol-Ved-SP4-92",NULL),
("Mol-Ved-SP4-93",NULL),
("Mol-Ved-SP4-94",NULL),
("Mol-Ved-SP4-95",NULL),
("Mol-Ved-SP4-96",NULL),
("Mol-Ved-SP5-01",NULL),
("Mol-Ved-SP5-02",NULL),
("Mol-Ved-SP5-03",NULL),
("Mol-Ved-SP5-04",NULL),
("Mol-Ved-SP5-05",NULL),
("Mol-Ved-SP5-06",NULL),
("Mol-Ved-SP5-07",NULL),
("Mol-Ved-SP5-08",NULL),
("Mol-Ved-SP5-09",NULL);
INSERT INTO update_database VALUES ("Mol-Ved-SP5-10",NULL),
("Mol-Ved-SP5-11",NULL),
("Mol-Ved-SP5-12",NULL),
("Mol-Ved-SP5-13",NULL),
("Mol-Ved-SP5-14",NULL),
("Mol-Ved-SP5-15",NULL),
("Mol-Ved-SP5-16",NULL),
("Mol-Ved-SP5-17",NULL),
("Mol-Ved-SP5-18",NULL),
("Mol-Ved-SP5-19",NULL),
("Mol-Ved-SP5-20",NULL),
("Mol-Ved-SP5-21",NULL),
("Mol-Ved-SP5-22",NULL),
("Mol-Ved-SP5-23",NULL),
("Mol-Ved-SP5-24",NULL),
("Mol-Ved-SP5-25",NULL),
("Mol-Ved-SP5-26",NULL),
("Mol-Ved-SP5-27",NULL),
("Mol-Ved-SP5-28",NULL),
("Mol-Ved-SP5-29",NULL),
("Mol-Ved-SP5-30",NULL),
("Mol-Ved-SP5-31",NULL),
("Mol-Ved-SP5-32",NULL),
("Mol-Ved-SP5-33",NULL),
("Mol-Ved-SP5-34",NULL),
("Mol-Ved-SP5-35",NULL),
("Mol-Ved-SP5-36",NULL),
("Mol-Ved-SP5-37",NULL),
("Mol-Ved-SP5-38",NULL),
("Mol-Ved-SP5-39",NULL),
("Mol-Ved-SP5-40",NULL),
("Mol-Ved-SP5-41",NULL),
("Mol-Ved-SP5-42",NULL),
("Mol-Ved-SP5-43",NULL),
("Mol-Ved-SP5-44",NULL),
("Mol-Ved-SP5-45",NULL),
("Mol-Ved-SP5-46",NULL),
("Mol-Ved-SP5-47",NULL),
("Mol-Ved-SP5-48",NULL),
("Mol-Ved-SP5-49",NULL),
("Mol-Ved-SP5-50",NULL),
("Mol-Ved-SP5-51",NULL),
("Mol-Ved-SP5-52",NULL),
("Mol-Ved-SP5-53",NULL),
("Mol-Ved-SP5-54",NULL),
("Mol-Ved-SP5-55",NULL),
("Mol-Ved-SP5-56",NULL),
("Mol-Ved-SP5-57",NULL),
("Mol-Ved-SP5-58",NULL),
("Mol-Ved-SP5-59",NULL),
("Mol-Ved-SP5-60",NULL),
("Mol-Ved-SP5-61",NULL),
("Mol-Ved-SP5-62",NULL),
("Mol-Ved-SP5-63",NULL),
("Mol-Ved-SP5-64",NULL),
("Mol-Ved-SP5-65",NULL),
("Mol-Ved-SP5-66",NULL);

CREATE TABLE `voucher` (
  `kode` varchar(50) NOT NULL  Default '',
  `tanggal_mulai` date Default NULL,
  `tanggal_expired` date Default NULL,
  `saldo` decimal(15,2) Default '0.00'
) ENGINE=InnoDB;
ALTER TABLE voucher ADD PRIMARY KEY (`kode`);

CREATE TABLE `warna` (
  `kode` varchar(25) NOT NULL  Default ''
) ENGINE=InnoDB;
ALTER TABLE warna ADD PRIMARY KEY (`kode`);
