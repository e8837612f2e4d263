#include "data/kode_dikenal.h"

#include "base/sql_quote.h"
#include "base/text_functions.h"

#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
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
    explicit Bersama(qint64 coba_lagi) : coba_lagi_ms(coba_lagi) { jam.start(); }
    const qint64 coba_lagi_ms;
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
    // On jam: since when the thread's exchange with the server (a question, a ping, a
    // connect) is outstanding (-1: none), and when the last one ended.
    QElapsedTimer jam;
    qint64 keluar_sejak = -1, terakhir = -1;
    // How long the server's last exchanges took, the newest last.
    std::deque<qint64> lama;

    void catat_lama(qint64 ms) {
        lama.push_back(ms);
        while (lama.size() > size_t(KodeToko::kContoh)) lama.pop_front();
    }
    // How long the screen waits for an answer, from the server's recent pace.
    qint64 tunggu_ms() const {
        if (lama.empty()) return KodeToko::kTungguJawabMs;
        const qint64 paling = *std::max_element(lama.begin(), lama.end());
        return std::clamp<qint64>(paling * KodeToko::kKaliLama, KodeToko::kTungguPendekMs, KodeToko::kTungguJawabMs);
    }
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
    // Whether the server answers on this connection.
    bool ping() { return mysql_ping(c_) == 0; }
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
        std::unique_lock lk(b->m);
        for (;;) {
            // What is next: a question, or once the server has gone kDenyutMs without an
            // exchange, a ping (after it could not be reached: a new try, after a while).
            const auto jeda_ping = [&]() -> qint64 {
                if (!b->pernah) return -1;
                if (b->gagal.isValid()) return std::max<qint64>(0, b->coba_lagi_ms - b->gagal.elapsed());
                return std::max<qint64>(0, b->terakhir + KodeToko::kDenyutMs - b->jam.elapsed());
            };
            if (!b->berhenti && !b->tanya) {
                const qint64 jeda = jeda_ping();
                const auto siap = [&] { return b->berhenti || b->tanya.has_value(); };
                if (jeda < 0) b->ada_kerja.wait(lk, siap);
                else if (jeda > 0) b->ada_kerja.wait_for(lk, std::chrono::milliseconds(jeda), siap);
                if (!b->berhenti && !b->tanya && jeda_ping() != 0) continue;
            }
            if (b->berhenti) break;
            std::optional<std::pair<DbParams, QString>> tanya = std::exchange(b->tanya, std::nullopt);
            const DbParams server = tanya ? tanya->first : b->server;
            const quint64 nomor = b->nomor_tanya;
            b->keluar_sejak = b->jam.elapsed();
            // The screen's wait for this question counts from now.
            if (tanya) b->ada_jawab.notify_all();
            lk.unlock();

            bool terjangkau = db.terbuka() && server_sama(db.server(), server);
            if (!terjangkau) terjangkau = db.sambung(server);
            std::optional<QString> jawab;
            std::optional<qint64> lama;
            if (terjangkau) {
                QElapsedTimer jam;
                jam.start();
                bool putus = false;
                if (tanya) {
                    jawab = db.nilai(sql_kode_dikenal(tanya->second), putus);
                    // A connection the server ended while idle: once more on a new one.
                    if (putus && db.sambung(server)) {
                        jam.start();
                        jawab = db.nilai(sql_kode_dikenal(tanya->second), putus);
                    }
                } else {
                    putus = !db.ping();
                }
                terjangkau = !putus;
                if (terjangkau) lama = jam.elapsed();
            }
            if (!terjangkau) db.tutup();

            lk.lock();
            // What a ping of a server the screen has since left tells nothing of its new one.
            if (server_sama(b->server, server)) {
                if (terjangkau) b->gagal.invalidate();
                else b->gagal.start();
                // An answer the screen gave up on still tells the server's pace.
                if (lama) b->catat_lama(*lama);
            }
            b->keluar_sejak = -1;
            b->terakhir = b->jam.elapsed();
            if (tanya) {
                b->jawab = jawab && *jawab == "1";
                b->nomor_jawab = nomor;
                b->sibuk = false;
                b->ada_jawab.notify_all();
            }
        }
    }
    mysql_thread_end();
}

}  // namespace

KodeToko::KodeToko(qint64 coba_lagi_ms)
    : b_(std::make_shared<Bersama>(coba_lagi_ms)), kerja_(tanya_terus, b_) {}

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
    if (!sama) {
        // Another shop's server: its pace is not known yet.
        b_->gagal.invalidate();
        b_->lama.clear();
    }
    // A server that could not be reached is tried again after a while, by the thread;
    // the screen does not wait for that try.
    if (b_->gagal.isValid()) return false;
    const qint64 tunggu = b_->tunggu_ms();
    // A ping or a connect already longer with the server than its pace allows: it is
    // not answering now.
    if (sama && b_->keluar_sejak >= 0 && b_->jam.elapsed() - b_->keluar_sejak >= tunggu) return false;
    b_->server = sambungan;
    b_->pernah = true;
    b_->tanya.emplace(sambungan, kode);
    b_->sibuk = true;
    const quint64 nomor = ++b_->nomor_tanya;
    b_->ada_kerja.notify_one();
    // The wait counts from when the thread's exchange with the server began (this
    // question, or a ping ahead of it): a machine too busy to let the thread send it at
    // once has not heard from a silent server, so the question still waits, up to the
    // longest wait in all.
    const auto ditanya = std::chrono::steady_clock::now();
    const auto paling_lambat = ditanya + std::chrono::milliseconds(KodeToko::kTungguJawabMs);
    const qint64 ditanya_jam = b_->jam.elapsed();
    for (;;) {
        if (b_->nomor_jawab == nomor) return b_->jawab;
        auto batas = paling_lambat;
        if (b_->keluar_sejak >= 0)
            batas = std::min(batas, ditanya + std::chrono::milliseconds(b_->keluar_sejak - ditanya_jam + tunggu));
        if (std::chrono::steady_clock::now() >= batas) return false;
        b_->ada_jawab.wait_until(lk, batas);
    }
}
