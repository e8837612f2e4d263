// Every kind of box the program shows, shown by the program's own function for it with a
// text the program gives it, with every run of characters ended by Enter struck over
// it (a code the shop knows and one it does not, at 5 ms and at a loaded 44-62 ms a
// key): it stays up with its first button focused and nothing pressed. Then the
// person's own keys answer it as always: Esc, Enter, Tab and Space, the arrows. Shown
// while the till is up, the item of each scan of a known code struck at it goes on the
// sale once the box is closed, once, and not before.
// The kinds come from the program's lists (the message box's kinds, the message
// panel's), the texts from the places in the sources that show them; a box built in
// the sources past those functions, or a kind without a case here, fails by name.
#include "jawaban_sendiri.h"

#include "app/u_daftar_akun.h"
#include "data/kotak_pesan.h"
#include "relay/relay_server.h"
#include "support/headless_link_window.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <map>

namespace {

struct Sumber {
    QString nama;  // below src/
    QString isi;
};

const QList<Sumber> &sumber_program() {
    static const QList<Sumber> semua = [] {
        QList<Sumber> l;
        const QDir src(qEnvironmentVariable("POS_TEST_DATA") + "/../src");
        QDirIterator it(src.path(), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) l.append({src.relativeFilePath(f.fileName()), QString::fromUtf8(f.readAll())});
        }
        return l;
    }();
    return semua;
}

const Sumber *sumber(const QString &nama) {
    for (const Sumber &s : sumber_program())
        if (s.nama == nama) return &s;
    return nullptr;
}

QString tempat(const Sumber &s, qsizetype pos) {
    return s.nama + ":" + QString::number(s.isi.left(pos).count('\n') + 1);
}

// The arguments of a call whose "(" ends at pos, split at their own commas; a string
// literal, a bracket or a lambda keeps its commas.
QStringList argumen(const QString &isi, qsizetype pos) {
    QStringList out;
    QString kini;
    int dalam = 0;
    for (qsizetype i = pos; i < isi.size(); ++i) {
        const QChar c = isi[i];
        if (c == '"' || c == '\'') {
            qsizetype akhir = i + 1;
            while (akhir < isi.size() && isi[akhir] != c) akhir += isi[akhir] == '\\' ? 2 : 1;
            kini += isi.mid(i, akhir - i + 1);
            i = akhir;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') ++dalam;
        if (c == ')' || c == ']' || c == '}') {
            if (dalam-- == 0) {
                out << kini.trimmed();
                return out;
            }
        }
        if (c == ',' && dalam == 0) {
            out << kini.trimmed();
            kini.clear();
            continue;
        }
        kini += c;
    }
    return out;
}

// The text a call shows: its string literals joined, the program's own words.
QString teks_dari(const QString &arg) {
    QString t;
    const QRegularExpression literal(R"re("((?:[^"\\]|\\.)*)")re");
    for (auto m = literal.globalMatch(arg); m.hasNext();) t += m.next().captured(1);
    return t.replace("\\r", "\n").replace("\\n", "\n");
}

// A place in the sources that shows a box: the kinds it asks for and its text.
struct Panggilan {
    QString tempat;
    QStringList jenis;  // empty: the call passes on its caller's kind, so any
    QString teks;
};

// The calls matching panggil in every source but the function's own files.
QList<Panggilan> panggilan(const QRegularExpression &panggil, const QStringList &kecuali, int jenis_ke,
                           const QRegularExpression &nama_jenis, int teks_ke) {
    QList<Panggilan> out;
    for (const Sumber &s : sumber_program()) {
        if (kecuali.contains(s.nama)) continue;
        for (auto m = panggil.globalMatch(s.isi); m.hasNext();) {
            const auto hit = m.next();
            const QStringList a = argumen(s.isi, hit.capturedEnd());
            Panggilan p{tempat(s, hit.capturedStart()), {}, teks_dari(a.value(teks_ke))};
            if (jenis_ke >= 0)
                for (auto j = nama_jenis.globalMatch(a.value(jenis_ke)); j.hasNext();) p.jenis << j.next().captured(1);
            out << p;
        }
    }
    return out;
}

// The names listed between "enum <nama>" and its closing brace in a source.
QStringList nama_enum(const QString &file, const QString &nama, const QRegularExpression &anggota) {
    const Sumber *s = sumber(file);
    if (!s) return {};
    const qsizetype mulai = s->isi.indexOf(QRegularExpression("enum\\s+(class\\s+)?" + nama + "\\b"));
    if (mulai < 0) return {};
    const QString badan = s->isi.mid(mulai, s->isi.indexOf('}', mulai) - mulai);
    QStringList out;
    for (auto m = anggota.globalMatch(badan); m.hasNext();) out << m.next().captured(1);
    return out;
}

// A person's answer: its keys, and whether it says Yes (or Ok).
struct Jawab {
    const char *nama;
    QList<Qt::Key> kunci;
    bool ya;
};
// A box with Yes and No: Esc says No, so do Tab and the arrows before Space or Enter.
const QList<Jawab> kJawabTanya = {
    {"Esc", {Qt::Key_Escape}, false},
    {"Enter", {Qt::Key_Return}, true},
    {"Space", {Qt::Key_Space}, true},
    {"Tab, Space", {Qt::Key_Tab, Qt::Key_Space}, false},
    {"Right, Space", {Qt::Key_Right, Qt::Key_Space}, false},
    {"Left, Enter", {Qt::Key_Left, Qt::Key_Return}, false},
};
// A message box with Ok alone: each of them is its Ok.
const QList<Jawab> kJawabOkKotak = {
    {"Esc", {Qt::Key_Escape}, true},
    {"Enter", {Qt::Key_Return}, true},
    {"Tab, Space", {Qt::Key_Tab, Qt::Key_Space}, true},
    {"Right, Enter", {Qt::Key_Right, Qt::Key_Return}, true},
};
// A message panel with Ok alone: Esc leaves it waiting; Enter or Space press Ok.
const QList<Jawab> kJawabOkPanel = {
    {"Esc, Enter", {Qt::Key_Escape, Qt::Key_Return}, true},
    {"Space", {Qt::Key_Space}, true},
    {"Tab, Right, Enter", {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Return}, true},
};

// A kind of box: how the program shows it (tampil, with its text, saying Yes or not)
// and the person's answers.
struct Jenis {
    std::function<bool(const QString &teks)> tampil;
    QList<Jawab> jawab;
};

// How many Kopi Bubuk (the known code's item) the sale on the till holds.
double qty_kopi(Tf_tambah_penjualan *f) {
    double n = 0;
    for (int r = 1; r < f->s1->model()->rowCount(); ++r)
        if (f->s1->model()->index(r, k_nama).data().toString() == "Kopi Bubuk")
            n += strip_thousand_separators(f->s1->model()->index(r, k_qty).data().toString()).toDouble();
    return n;
}

class JawabanKotak : public PindaianLayar {
protected:
    // Every run over the kind's box, then each answer after the run that used to answer
    // (a code nobody knows at a loaded 44-62 ms); teks is what the box shows. With the
    // till f up, the sale is read after each run and once the box is answered: the known
    // codes' items go on it then, once each.
    void sapu(const QString &nama, const Jenis &j, const QString &teks, Tf_tambah_penjualan *f = nullptr) {
        SCOPED_TRACE(nama.toStdString());
        if (qEnvironmentVariableIsSet("POS_SAPUAN_TRACE")) qInfo() << "box:" << nama;
        for (qsizetype i = 0; i < j.jawab.size(); ++i) {
            const Jawab &a = j.jawab[i];
            SCOPED_TRACE(a.nama);
            QList<Lari> runs = i == 0 ? semua_run() : QList<Lari>{semua_run()[3]};
            const double kopi = f ? qty_kopi(f) : 0;
            int dikenal = 0;
            QList<double> kopi_saat;
            if (f)
                for (Lari &r : runs) {
                    if (QString(r.nama).startsWith("known")) ++dikenal;
                    r.pukul = [pukul = r.pukul, f, &kopi_saat] {
                        pukul();
                        keys_settle();
                        kopi_saat << qty_kopi(f);
                    };
                }
            std::optional<bool> ya;
            const Jawaban hasil = lari_lalu_jawab([&] { ya = j.tampil(teks); }, runs, a.kunci);
            EXPECT_TRUE(hasil.tanya.contains(teks.left(20))) << hasil.tanya.toStdString();
            EXPECT_EQ(hasil.saat, tetap(runs, hasil.tanya)) << "a run answered";
            EXPECT_TRUE(hasil.dijawab) << "the person's keys did not answer";
            EXPECT_EQ(ya, a.ya) << "answered otherwise than the person's keys say";
            jawab_sisa();
            if (!f) continue;
            EXPECT_EQ(kopi_saat, QList<double>(runs.size(), kopi)) << "an item went on while the box was up";
            EXPECT_EQ(qty_kopi(f), kopi + dikenal) << "lines: " << barang(f).join(", ").toStdString();
            keyboard_window(f);
            click_to_focus(f->Edit1, f->Edit1->rect().center());
        }
    }
};

}  // namespace

// The program's message boxes are made in one place, and no source builds one past it.
TEST_F(JawabanKotak, EveryMessageBoxComesFromTheProgramsOwnFunction) {
    ASSERT_NE(sumber("data/kotak_pesan.cpp"), nullptr) << "the program's sources were not found";
    const QRegularExpression sendiri(
        R"(QMessageBox::(question|information|warning|critical|about|aboutQt)\s*\(|\bQMessageBox\s+[A-Za-z_]\w*\s*[({]|new\s+QMessageBox\b)");
    QStringList di_luar;
    for (const Sumber &s : sumber_program()) {
        if (s.nama == "data/kotak_pesan.cpp") continue;
        for (auto m = sendiri.globalMatch(s.isi); m.hasNext();) di_luar << tempat(s, m.next().capturedStart());
    }
    EXPECT_EQ(di_luar, QStringList()) << "boxes made outside kotak_pesan: no key rule reaches them as one";
}

// Every kind of message box, with the text of a place that shows it, over the main
// window as the request engine shows its boxes, while the till is up.
TEST_F(JawabanKotak, NoRunAnswersAnyKindOfMessageBox) {
    const QStringList jenis = nama_enum("data/kotak_pesan.h", "JenisKotak", QRegularExpression(R"(^\s*(\w+),)",
                                                                                               QRegularExpression::MultilineOption));
    ASSERT_FALSE(jenis.isEmpty()) << "the kinds of box were not found in data/kotak_pesan.h";
    const QList<Panggilan> di = panggilan(QRegularExpression(R"(\bkotak_pesan\s*\()"),
                                          {"data/kotak_pesan.h", "data/kotak_pesan.cpp"}, 1,
                                          QRegularExpression(R"(JenisKotak::(\w+))"), 3);
    ASSERT_FALSE(di.isEmpty()) << "no place in the sources shows a box";
    const auto kotak = [this](JenisKotak k) {
        return [this, k](const QString &teks) { return kotak_pesan(w.get(), k, "Konfirmasi", teks); };
    };
    const std::map<QString, Jenis> kasus = {
        {"Polos", {kotak(JenisKotak::Polos), kJawabOkKotak}},
        {"Info", {kotak(JenisKotak::Info), kJawabOkKotak}},
        {"Peringatan", {kotak(JenisKotak::Peringatan), kJawabOkKotak}},
        {"Salah", {kotak(JenisKotak::Salah), kJawabOkKotak}},
        {"Tanya", {kotak(JenisKotak::Tanya), kJawabTanya}},
        {"TanyaPeringatan", {kotak(JenisKotak::TanyaPeringatan), kJawabTanya}},
    };
    di_kasir([&](Tf_tambah_penjualan *f) {
        kas_kp(f);
        answerer.stop();
        for (const QString &n : jenis) {
            if (!kasus.count(n)) {
                ADD_FAILURE() << "a kind of box without a case: " << n.toStdString();
                continue;
            }
            // The text of the first place that shows this kind, else of any place.
            QString teks;
            for (const Panggilan &p : di)
                if (teks.isEmpty() && p.jenis.contains(n)) teks = p.teks;
            for (const Panggilan &p : di)
                if (teks.isEmpty()) teks = p.teks;
            sapu("kotak " + n, kasus.at(n), teks, f);
        }
        answerer.start();
    });
    for (const Panggilan &p : di)
        for (const QString &n : p.jenis)
            EXPECT_TRUE(jenis.contains(n)) << p.tempat.toStdString() << " shows a kind not listed: " << n.toStdString();
    answerer.start();
}

// Every kind of the message panel that slides into a form, with the text of a place
// that shows it: on the main window, then on the till.
TEST_F(JawabanKotak, NoRunAnswersAnyKindOfMessagePanel) {
    const QStringList jenis = nama_enum("app/vdialog.h", "MessageTipe", QRegularExpression(R"(\b(Vmt\w+))"));
    ASSERT_FALSE(jenis.isEmpty()) << "the kinds of message were not found in app/vdialog.h";
    const QStringList kecuali{"app/vdialog.h", "app/vdialog.cpp"};
    const QRegularExpression vmt(R"(\b(Vmt\w+))");
    QList<Panggilan> di = panggilan(QRegularExpression(R"(->show_message(_wait)?\s*\()"), kecuali, 1, vmt, 0);
    for (const Panggilan &p : panggilan(QRegularExpression(R"(->show_info_wait\s*\()"), kecuali, -1, vmt, 0))
        di << Panggilan{p.tempat, {"VmtInformation"}, p.teks};
    ASSERT_FALSE(di.isEmpty()) << "no place in the sources shows a message panel";
    const auto panel = [](TVDialog *d, MessageTipe k) {
        return [d, k](const QString &teks) { return d->show_message_wait(teks, k) == VMrYes; };
    };
    const auto kasus = [&](TVDialog *d) {
        return std::map<QString, Jenis>{
            {"VmtWarning", {panel(d, VmtWarning), kJawabOkPanel}},
            {"VmtError", {panel(d, VmtError), kJawabOkPanel}},
            {"VmtInformation", {panel(d, VmtInformation), kJawabOkPanel}},
            {"VmtConfirmation", {panel(d, VmtConfirmation), kJawabTanya}},
            {"VmtCustom", {panel(d, VmtCustom), kJawabOkPanel}},
        };
    };
    const auto sapu_semua = [&](TVDialog *d, const QString &di_mana, Tf_tambah_penjualan *f) {
        const std::map<QString, Jenis> k = kasus(d);
        for (const QString &n : jenis) {
            if (!k.count(n)) {
                ADD_FAILURE() << "a kind of message without a case: " << n.toStdString();
                continue;
            }
            QString teks;
            for (const Panggilan &p : di)
                if (teks.isEmpty() && p.jenis.contains(n) && !p.teks.isEmpty()) teks = p.teks;
            for (const Panggilan &p : di)
                if (teks.isEmpty()) teks = p.teks;
            sapu("panel " + n + " " + di_mana, k.at(n), teks, f);
        }
    };
    answerer.stop();
    sapu_semua(w->VDialog1, "on the main window", nullptr);
    di_kasir([&](Tf_tambah_penjualan *f) {
        kas_kp(f);
        answerer.stop();
        sapu_semua(f->VDialog1, "on the till", f);
        answerer.start();
    });
    for (const Panggilan &p : di)
        for (const QString &n : p.jenis)
            EXPECT_TRUE(jenis.contains(n)) << p.tempat.toStdString() << " shows a kind not listed: " << n.toStdString();
    answerer.start();
}

// The relay account form's own strip, whose OK and CANCEL answer "Server ini sudah ada,
// apakah ingin dipindahkan ke komputer ini??" after Create Server: no run answers it, nor
// an Enter struck before it showed; the person's Tab and Space say CANCEL, Enter OK.
TEST_F(JawabanKotak, NoRunAnswersTheAccountFormsStrip) {
    StandInRelay relay;
    ASSERT_TRUE(start_relay(relay));
    qputenv("POS_RELAY_WEB_PORT", QByteArray::number(relay.http_port()));
    Tf_daftar_akun d(w.get(), &db(), "127.0.0.1", kServer);
    d.setAttribute(Qt::WA_DeleteOnClose, false);
    d.mode_akun = "CREATE_SERVER";
    d.show();
    keyboard_window(&d);
    click_to_focus(d.Edit1, d.Edit1->rect().center());
    type_as_person("tokopusat");
    click_to_focus(d.Edit2, d.Edit2->rect().center());
    type_as_person("x");
    const auto keadaan = [&] {
        return QString("%1 %2 '%3' berhasil=%4 %5/%6 @%7")
            .arg(d.isVisible() ? "open" : "closed", d.Panel1->isVisible() ? "strip" : "-", d.pesan->text())
            .arg(d.akun_berhasil)
            .arg(d.Edit1->text(), d.Edit2->text(), fokus_nama());
    };
    const QString tanya = "open strip 'Server ini sudah ada, apakah ingin dipindahkan ke komputer ini??' berhasil=0 "
                          "tokopusat/x @Button3";
    // Create Server with Enter on its button; typed ahead, an Enter struck 2 ms after it
    // reaches the strip once it is up. The relay's check answers late then, as one across
    // a network does: a stand-in on this machine may answer, and the strip show, within
    // those 2 ms, when the Enter would rightly be one struck after it.
    unsigned long enter = 0;
    const auto minta = [&](bool ketik_dulu) {
        click_to_focus(d.Edit2, d.Edit2->rect().center());
        press_as_person(Qt::Key_Tab);
        ASSERT_TRUE(d.Button1->hasFocus()) << fokus_nama().toStdString();
        const auto sambung = QObject::connect(d.Button1, &QPushButton::clicked, [&] { enter = key_clock(); });
        press_as_person(Qt::Key_Return);
        QObject::disconnect(sambung);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.Button3->isVisible() && d.Button3->hasFocus(); }, 60000))
            << keadaan().toStdString();
        if (ketik_dulu) {
            deliver_key(Qt::Key_Return, "\r", enter + 2);
            keys_settle();
            QTest::qWait(150);
        }
        EXPECT_EQ(keadaan(), tanya) << (ketik_dulu ? "a key struck before the strip answered it" : "");
    };
    minta(false);
    QStringList saat;
    for (const Lari &r : semua_run()) {
        r.pukul();
        keys_settle();
        saat << QString(r.nama) + ": " + keadaan();
    }
    QStringList harap;
    for (const Lari &r : semua_run()) harap << QString(r.nama) + ": " + tanya;
    EXPECT_EQ(saat, harap) << "a run answered the strip";
    press_as_person(Qt::Key_Tab);
    press_as_person(Qt::Key_Space);
    keys_settle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d.Panel1->isVisible(); }, 60000)) << keadaan().toStdString();
    EXPECT_TRUE(d.isVisible() && !d.akun_berhasil) << "CANCEL: " << keadaan().toStdString();
    relay.set_web_delay(50);
    minta(true);
    relay.set_web_delay(0);
    press_as_person(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 60000)) << keadaan().toStdString();
    EXPECT_TRUE(d.akun_berhasil) << "the person's Enter on OK";
    qunsetenv("POS_RELAY_WEB_PORT");
}
