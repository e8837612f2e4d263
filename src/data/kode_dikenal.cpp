#include "data/kode_dikenal.h"

#include "base/sql_quote.h"
#include "base/text_functions.h"

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <mysql.h>
#include <optional>
#include <poll.h>
#include <QMetaObject>
#include <QObject>

QString sql_kode_dikenal(const QString &kode) {
    // An empty text (or blanks, which the server pads to it) is nobody's code.
    if (kode.trimmed().isEmpty()) return QStringLiteral("select 0");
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

std::atomic<int> g_tunggu_terpendek{KodeToko::kTungguPendekMs};

bool server_sama(const DbParams &a, const DbParams &b) {
    return a.host == b.host && a.port == b.port && a.user == b.user && a.database == b.database &&
           a.unix_socket == b.unix_socket;
}

}  // namespace

// A question, from when it was asked until the thread is done with it.
struct Pertanyaan {
    quint64 nomor = 0;
    DbParams server;
    QString kode;
    std::function<void(bool)> jawab;
    qint64 diminta = 0;   // on Bersama::jam
    qint64 dikirim = -1;  // when it went to the server
    bool dijawab = false;
};

// What the asking threads, the thread that asks the server and the one that keeps its
// time share, under one lock.
struct KodeToko::Bersama {
    explicit Bersama(qint64 coba_lagi) : coba_lagi_ms(coba_lagi) { jam.start(); }
    const qint64 coba_lagi_ms;
    // Lives on the thread that made the lookup: answers are called there.
    QObject *penerima = nullptr;
    std::mutex m;
    std::condition_variable ada_kerja, ada_jaga;
    bool berhenti = false;
    // The questions in the order they came; the first is with the server while one is out.
    std::deque<Pertanyaan> antre;
    quint64 nomor = 0;
    // The server the last question went to, and since when it could not be reached
    // (invalid while it answers).
    DbParams server;
    bool pernah = false;
    QElapsedTimer gagal;
    // On jam: since when the thread's exchange with the server (a question, a ping, a
    // connect) is outstanding (-1: none), and when the last one ended.
    QElapsedTimer jam;
    qint64 keluar_sejak = -1, terakhir = -1;
    // The connection's socket while it is open, to see whether an answer has arrived.
    int soket = -1;
    // How long the server's last exchanges took, the newest last.
    std::deque<qint64> lama;

    void catat_lama(qint64 ms) {
        lama.push_back(ms);
        while (lama.size() > size_t(KodeToko::kContoh)) lama.pop_front();
    }
    // How long a question waits for its answer, from the server's recent pace.
    qint64 tunggu_ms() const {
        if (lama.empty()) return KodeToko::kTungguJawabMs;
        const qint64 paling = *std::max_element(lama.begin(), lama.end());
        return std::clamp<qint64>(paling * KodeToko::kKaliLama, KodeToko::tunggu_terpendek(), KodeToko::kTungguJawabMs);
    }
    // The answer goes back to the asking thread, once.
    void beri_jawab(Pertanyaan &q, bool dikenal) {
        if (q.dijawab) return;
        q.dijawab = true;
        QMetaObject::invokeMethod(penerima, [f = std::move(q.jawab), dikenal] { f(dikenal); }, Qt::QueuedConnection);
    }
    Pertanyaan *cari(quint64 n) {
        for (Pertanyaan &q : antre)
            if (q.nomor == n) return &q;
        return nullptr;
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
    int soket() const { return c_ ? int(mysql_get_socket(c_)) : -1; }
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

// Whether bytes wait to be read on the socket: the server's answer has arrived.
bool terbaca(int soket) {
    if (soket < 0) return false;
    pollfd p{soket, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

void tanya_terus(std::shared_ptr<KodeToko::Bersama> b) {
    mysql_thread_init();
    {
        SambunganTanya db;
        std::unique_lock lk(b->m);
        const auto buang_terjawab = [&] {
            // Answered unknown while they waited behind a silent exchange: not asked.
            while (!b->antre.empty() && b->antre.front().dijawab && b->antre.front().dikirim < 0) b->antre.pop_front();
        };
        for (;;) {
            // What is next: a question, or once the server has gone kDenyutMs without an
            // exchange, a ping (after it could not be reached: a new try, after a while).
            const auto jeda_ping = [&]() -> qint64 {
                if (!b->pernah) return -1;
                if (b->gagal.isValid()) return std::max<qint64>(0, b->coba_lagi_ms - b->gagal.elapsed());
                return std::max<qint64>(0, b->terakhir + KodeToko::kDenyutMs - b->jam.elapsed());
            };
            buang_terjawab();
            if (!b->berhenti && b->antre.empty()) {
                const qint64 jeda = jeda_ping();
                const auto siap = [&] { return b->berhenti || !b->antre.empty(); };
                if (jeda < 0) b->ada_kerja.wait(lk, siap);
                else if (jeda > 0) b->ada_kerja.wait_for(lk, std::chrono::milliseconds(jeda), siap);
                if (!b->berhenti && b->antre.empty() && jeda_ping() != 0) continue;
            }
            if (b->berhenti) break;
            buang_terjawab();
            const bool tanya = !b->antre.empty();
            const DbParams server = tanya ? b->antre.front().server : b->server;
            const quint64 nomor = tanya ? b->antre.front().nomor : 0;
            const QString kode = tanya ? b->antre.front().kode : QString();
            // A server that could not be reached a moment ago is tried again by a ping,
            // after a while; until then questions are answered unknown at once.
            if (tanya && b->gagal.isValid() && server_sama(b->server, server) &&
                b->gagal.elapsed() < b->coba_lagi_ms) {
                b->beri_jawab(b->antre.front(), false);
                b->antre.pop_front();
                continue;
            }
            b->keluar_sejak = b->jam.elapsed();
            b->ada_jaga.notify_all();
            lk.unlock();

            bool terjangkau = db.terbuka() && server_sama(db.server(), server);
            if (!terjangkau) terjangkau = db.sambung(server);
            lk.lock();
            b->soket = db.soket();
            if (Pertanyaan *q = tanya ? b->cari(nomor) : nullptr) q->dikirim = b->jam.elapsed();
            b->ada_jaga.notify_all();
            lk.unlock();

            std::optional<QString> jawab;
            std::optional<qint64> lama;
            if (terjangkau) {
                QElapsedTimer jam;
                jam.start();
                bool putus = false;
                if (tanya) {
                    jawab = db.nilai(sql_kode_dikenal(kode), putus);
                    // A connection the server ended while idle: once more on a new one.
                    if (putus && db.sambung(server)) {
                        {
                            std::lock_guard ulang(b->m);
                            b->soket = db.soket();
                        }
                        jam.start();
                        jawab = db.nilai(sql_kode_dikenal(kode), putus);
                    }
                } else {
                    putus = !db.ping();
                }
                terjangkau = !putus;
                if (terjangkau) lama = jam.elapsed();
            }
            if (!terjangkau) db.tutup();

            lk.lock();
            b->soket = db.soket();
            // What a ping of a server the asker has since left tells nothing of its new one.
            if (server_sama(b->server, server)) {
                if (terjangkau) b->gagal.invalidate();
                else b->gagal.start();
                // An answer given up on still tells the server's pace.
                if (lama) b->catat_lama(*lama);
            }
            b->keluar_sejak = -1;
            b->terakhir = b->jam.elapsed();
            for (auto q = b->antre.begin(); tanya && q != b->antre.end(); ++q)
                if (q->nomor == nomor) {
                    b->beri_jawab(*q, jawab && *jawab == "1");
                    b->antre.erase(q);
                    break;
                }
            b->ada_jaga.notify_all();
        }
    }
    mysql_thread_end();
}

// Keeps each question's time: one the server has not answered when its wait is over
// is answered unknown, unless its answer (or that of the exchange ahead of it) has
// already arrived and only waits for the thread to read it.
void jaga_waktu(std::shared_ptr<KodeToko::Bersama> b) {
    std::unique_lock lk(b->m);
    while (!b->berhenti) {
        const qint64 kini = b->jam.elapsed(), tunggu = b->tunggu_ms();
        qint64 berikut = -1;
        for (Pertanyaan &q : b->antre) {
            if (q.dijawab) continue;
            qint64 batas;
            if (q.dikirim >= 0) batas = q.dikirim + tunggu;
            else if (b->keluar_sejak >= 0) batas = std::max(q.diminta, b->keluar_sejak) + tunggu;
            else batas = q.diminta + KodeToko::kTungguJawabMs;  // the thread has yet to take it
            if (kini >= batas) {
                const qint64 sejak = q.dikirim >= 0 ? q.dikirim : q.diminta;
                if (terbaca(b->soket) && kini < sejak + tunggu + KodeToko::kTungguJawabMs) {
                    batas = kini + 5;
                } else {
                    b->beri_jawab(q, false);
                    continue;
                }
            }
            berikut = berikut < 0 ? batas : std::min(berikut, batas);
        }
        if (berikut < 0) b->ada_jaga.wait(lk);
        else b->ada_jaga.wait_for(lk, std::chrono::milliseconds(berikut - kini));
    }
}

}  // namespace

void KodeToko::atur_tunggu_terpendek(int ms) {
    g_tunggu_terpendek = std::clamp(ms, 1, kTungguJawabMs);
}
int KodeToko::tunggu_terpendek() { return g_tunggu_terpendek; }

KodeToko::KodeToko(qint64 coba_lagi_ms) : b_(std::make_shared<Bersama>(coba_lagi_ms)) {
    b_->penerima = new QObject;
    kerja_ = std::thread(tanya_terus, b_);
    penjaga_ = std::thread(jaga_waktu, b_);
}

KodeToko::~KodeToko() {
    {
        std::lock_guard lk(b_->m);
        b_->berhenti = true;
    }
    b_->ada_kerja.notify_all();
    b_->ada_jaga.notify_all();
    kerja_.join();
    penjaga_.join();
    // Answers still on their way go with it.
    delete b_->penerima;
}

void KodeToko::tanya(const DbParams &sambungan, const QString &kode, std::function<void(bool)> jawab) {
    std::lock_guard lk(b_->m);
    Pertanyaan q;
    q.nomor = ++b_->nomor;
    q.server = sambungan;
    q.kode = kode;
    q.jawab = std::move(jawab);
    q.diminta = b_->jam.elapsed();
    if (kode.isEmpty() || sambungan.database.isEmpty()) {
        b_->beri_jawab(q, false);
        return;
    }
    if (!(b_->pernah && server_sama(b_->server, sambungan))) {
        // Another shop's server: its pace is not known yet.
        b_->gagal.invalidate();
        b_->lama.clear();
    }
    b_->server = sambungan;
    b_->pernah = true;
    b_->antre.push_back(std::move(q));
    b_->ada_kerja.notify_one();
    b_->ada_jaga.notify_all();
}
