#include "data/kode_dikenal.h"

#include "base/sql_quote.h"
#include "base/text_functions.h"

#include <QElapsedTimer>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <mysql.h>
#include <optional>

QString sql_kode_dikenal(const QString &kode) {
    const QString k = sql_value(kode);
    const QString ada[] = {
        "barang where kode=" + k,
        "barang where kode_barcode=" + k,
        "barang where kode_barcode2=" + k,
        "barang where kode_barcode3=" + k,
        "barang where kode_barcode4=" + k,
        // A member's card is kept as its digest.
        "member where id_kartu=" + sql_value(password_digest(kode)),
        "pelanggan where kode=" + k,
        "supplier where kode=" + k,
        "kas where kode=" + k,
        "penjualan where kode=" + k,
        "pembelian where kode=" + k,
    };
    QStringList bagian;
    for (const QString &a : ada) bagian << "exists(select 1 from " + a + ")";
    return "select " + bagian.join(" or ");
}

namespace {

bool server_sama(const DbParams &a, const DbParams &b) {
    return a.host == b.host && a.port == b.port && a.user == b.user && a.database == b.database &&
           a.unix_socket == b.unix_socket;
}

}  // namespace

// What the screen's thread and the asking thread share, under one lock.
struct KodeToko::Bersama {
    std::mutex m;
    std::condition_variable ada_kerja, ada_jawab;
    bool berhenti = false;
    // The question for the thread; sibuk from when it is put until its answer.
    std::optional<std::pair<DbParams, QString>> tanya;
    bool sibuk = false;
    quint64 nomor_tanya = 0, nomor_jawab = 0;
    bool jawab = false;
    // The server the last question went to, and since when it could not be reached
    // (invalid while it answers).
    DbParams server;
    bool pernah = false;
    QElapsedTimer gagal;
};

namespace {

// The lookup's own connection: the session the program's Db sets up, with a bound on
// every read and write besides the connect, which Db leaves to the network.
class SambunganTanya {
public:
    ~SambunganTanya() { tutup(); }
    bool terbuka() const { return c_ != nullptr; }
    const DbParams &server() const { return server_; }
    void tutup() {
        if (c_) mysql_close(c_);
        c_ = nullptr;
    }
    bool sambung(const DbParams &p) {
        tutup();
        server_ = p;
        c_ = mysql_init(nullptr);
        if (!c_) return false;
        my_bool off = 0;
        unsigned batas = KodeToko::kBatasServerS;
        mysql_optionsv(c_, MYSQL_OPT_RECONNECT, &off);
        mysql_optionsv(c_, MYSQL_OPT_CONNECT_TIMEOUT, &batas);
        mysql_optionsv(c_, MYSQL_OPT_READ_TIMEOUT, &batas);
        mysql_optionsv(c_, MYSQL_OPT_WRITE_TIMEOUT, &batas);
        mysql_optionsv(c_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        const QByteArray host = p.host.toUtf8(), user = p.user.toUtf8(), pass = p.password.toUtf8(),
                         db = p.database.toUtf8(), sock = p.unix_socket.toUtf8();
        static const char sesi[] = "SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION'";
        if (!mysql_real_connect(c_, host.constData(), user.constData(), pass.constData(), db.constData(), p.port,
                                sock.isEmpty() ? nullptr : sock.constData(), 0) ||
            mysql_real_query(c_, sesi, sizeof sesi - 1) != 0) {
            tutup();
            return false;
        }
        return true;
    }
    // The first column of the first row; nullopt on an error (putus: the connection is gone).
    std::optional<QString> nilai(const QString &sql, bool &putus) {
        putus = false;
        const QByteArray q = sql.toUtf8();
        std::optional<QString> v;
        if (mysql_real_query(c_, q.constData(), q.size()) == 0) {
            if (MYSQL_RES *r = mysql_store_result(c_)) {
                if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0]) v = QString::fromUtf8(row[0]);
                mysql_free_result(r);
            }
        }
        if (!v) {
            const unsigned e = mysql_errno(c_);
            putus = e == 2006 || e == 2013 || e == 2055;
        }
        return v;
    }

private:
    MYSQL *c_ = nullptr;
    DbParams server_;
};

void tanya_terus(std::shared_ptr<KodeToko::Bersama> b) {
    mysql_thread_init();
    {
        SambunganTanya db;
        for (;;) {
            std::unique_lock lk(b->m);
            b->ada_kerja.wait(lk, [&] { return b->berhenti || b->tanya; });
            if (b->berhenti) break;
            const auto [server, kode] = *std::exchange(b->tanya, std::nullopt);
            const quint64 nomor = b->nomor_tanya;
            lk.unlock();

            bool terjangkau = db.terbuka() && server_sama(db.server(), server);
            if (!terjangkau) terjangkau = db.sambung(server);
            std::optional<QString> jawab;
            if (terjangkau) {
                bool putus = false;
                jawab = db.nilai(sql_kode_dikenal(kode), putus);
                // A connection the server ended while idle: once more on a new one.
                if (putus && db.sambung(server)) jawab = db.nilai(sql_kode_dikenal(kode), putus);
                terjangkau = !putus;
            }
            if (!terjangkau) db.tutup();

            lk.lock();
            if (terjangkau) b->gagal.invalidate();
            else b->gagal.start();
            b->jawab = jawab && *jawab == "1";
            b->nomor_jawab = nomor;
            b->sibuk = false;
            lk.unlock();
            b->ada_jawab.notify_all();
        }
    }
    mysql_thread_end();
}

}  // namespace

KodeToko::KodeToko(qint64 coba_lagi_ms)
    : coba_lagi_ms_(coba_lagi_ms), b_(std::make_shared<Bersama>()), kerja_(tanya_terus, b_) {}

KodeToko::~KodeToko() {
    {
        std::lock_guard lk(b_->m);
        b_->berhenti = true;
    }
    b_->ada_kerja.notify_all();
    kerja_.join();
}

bool KodeToko::dikenal(const DbParams &sambungan, const QString &kode) {
    if (kode.isEmpty() || sambungan.database.isEmpty()) return false;
    std::unique_lock lk(b_->m);
    // A question still with the server: this one is not asked.
    if (b_->sibuk) return false;
    const bool sama = b_->pernah && server_sama(b_->server, sambungan);
    // A server that could not be reached is tried again after a while, by the thread;
    // the screen does not wait for that try.
    const bool gagal = sama && b_->gagal.isValid();
    if (gagal && b_->gagal.elapsed() < coba_lagi_ms_) return false;
    b_->server = sambungan;
    b_->pernah = true;
    if (!sama) b_->gagal.invalidate();
    b_->tanya.emplace(sambungan, kode);
    b_->sibuk = true;
    const quint64 nomor = ++b_->nomor_tanya;
    b_->ada_kerja.notify_one();
    if (gagal) return false;
    if (!b_->ada_jawab.wait_for(lk, std::chrono::milliseconds(kTungguJawabMs),
                                [&] { return b_->nomor_jawab == nomor; }))
        return false;
    return b_->jawab;
}
