// One reader of the barcode scanner for the whole program. A scanner is a keyboard:
// it types its code and ends it with Enter (or Tab), into whatever has the focus. The
// reader stands in front of every window (one application-wide event filter), tells a
// scan from a person's typing by the times the window system stamped on the keys, and
// sends a scan where the screen takes codes; a person's keys reach the control they
// were typed in, in order.
//
// The keys decide, never a clock racing them: a run is judged when its Enter or Tab
// comes, from its keys' own times (putuskan_ketukan below, the rule in one place), so
// a scanner that is slow, uneven or held up by a busy program is still one scan.
// - In a control whose typing the reader can take back (a line of text, a date field,
//   a list that searches by its keys, a grid's cell opened by its first or written by
//   its form key by key, or one given a way by pasang_potret), every key goes in at once. The reader keeps how the control
//   was before the run; when the run proves a scan, it puts the control back as it was
//   and sends the code on. Work the typing sets off waits for the run (kerja_ketikan).
// - Elsewhere (a message, a button, a space in a list, a control whose empty
//   pasang_potret says its keys act at once) a key could act at once, so
//   characters are held until the next key's time shows it stood on its own, or
//   kTahanTangan passes without a key, or the run's end shows it a person's: then the
//   whole run goes on, its Enter or Tab after its characters. A scan's held keys reach
//   nothing: the code goes where scans go, and where none are taken a note says so.
// A key the reader sends on may set off work that waits with its window shut (a
// request): keys struck meanwhile would reach a shut window and be lost, so they wait
// and come after it, in order. So do the keys after a run's end that waits for the
// lookup's answer (pasang_kode_dikenal): the screen goes on drawing meanwhile.
// Under a request, whatever set it off (a key, a click or a timer), from the moment it
// is asked for (a relayed one before its busy bar shows), and while the work of an input
// that sent one goes on (between its requests, or once a list it opened has closed),
// text and scans wait for the control they were struck in, and a click on a field waits
// in its place among them; a command (a function key, Esc, a command chord, a button pressed by key
// or click) is refused in the request engine's words and never runs after it; a box or
// dialog opened under the request takes the keys struck at it; a held key keeps its
// repeat mark.
// Keys without the window system's times (an on-screen keyboard, a remote desktop, a
// paste typed in by the program) are a person's and pass at once. A key typed into a
// control that takes codes as it takes typing (the till's item input, a code field, a
// search field, every masked field) also passes at once: there a scan and typing are
// the same, and the scanner's Enter or Tab is that control's own.
//
// Where a scan goes, from the control that had the focus outwards, the first that
// says wins:
// - a control marked by terima_kode (while its condition holds): the code is typed into
//   the focused control, ended by the scanner's own Enter or Tab;
// - a field whose kind holds a code (base/kode_pindaian.h: a picker's or a list's search,
//   a record's code, a card's number, a login's fields) and every masked field: the
//   same, as a scanner, a card reader or a password manager types into it; a record's
//   code, a card's number or a search is the scan alone, whatever the field held
//   before it (the till's item input keeps a quantity typed before it, "3*");
// - an area given a destination by arahkan_kode: the destination gets the code (the
//   till hands it to the item input of the sale on the screen);
// - an area marked by tolak_kode (a dialog that pays or saves a sale): a note under the
//   focused control says what to do, and nothing the person typed changes;
// - elsewhere a note says where codes are scanned.
// A note never names what a refused run typed: it may be a card's number or a password.
// A scan struck while a message box or a form's message panel waits for its answer is
// aimed at no button of it: it is kept, and once the box is closed it goes where a scan
// struck then would go. An area whose destination keeps codes itself until it is ready
// (arahkan_kode's menyimpan: the till) gets it at once, and says it waits. Boxes shown
// over another window (a request's box over the main window while the till is up)
// belong to the control that had the keys before the box came.
// A scan never answers a message, picks a list entry, fills a date or an amount, or saves.
// Nor does any run of characters ended by Enter, whatever its pace: over a message, a box
// or a button its Enter goes nowhere, and in a list it picks only an entry the run names.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

// A key of a run as the rule sees it: when it was struck, and whether it is the Enter
// or Tab a scanner ends its code with (all other keys of a run are characters).
struct Ketukan {
    unsigned long waktu = 0;  // the window system's time of the press, in ms
    bool akhir = false;
    QString teks;  // what a character typed
};

// Whether a run's characters are a code the shop knows (an item's code or barcode, a
// unit's barcode, a member's card, a customer's, a supplier's or a cash account's code,
// an invoice's code): the one thing besides the keys' times that a run is judged by.
using KodeDikenal = std::function<bool(const QString &kode)>;

struct PutusanKetukan {
    qsizetype tangan = 0;   // the first keys of the run that are a person's: they go on now
    bool pindaian = false;  // the keys after those, ended by the run's last, are one scan
};

// The rule. A run is the characters since the last decision, perhaps ended by an Enter
// or Tab; berakhir says no more keys will join it.
//
// - A scanner sends a code's keys a few ms apart: 2 to 40 ms on average by its setting.
//   On a loaded desktop a 40 ms scanner arrives 44 to 62 ms apart, up to 50 ms on
//   average over a code, with a single gap now and then of up to 65 ms; when the
//   program was busy its keys arrive late and together, but each carries the time it
//   was struck, and only those times are read.
// - A hand is slower over a word, but not over a few keys: a cashier rolling over a
//   number pad strikes different keys 40 to 55 ms apart, the same key again 104 to 130
//   ms apart, and Enter 39 to 51 ms after the last digit; a typist strikes a pair of
//   keys 30 ms apart. What tells them apart is the pace together with the length.
// - A gap longer than kJedaPindaiTerlama (70: over a loaded scanner's longest, 65)
//   splits a run: no scanner leaves one inside a code, so the keys before it are a
//   person's (a date typed, then a code scanned after it).
// - What comes after that gap is a scan only when it is ended by Enter or Tab and holds
//   at least kPanjangPindai (2) characters; a single key and Enter is a hand's roll.
// - Any run of kPanjangPindai (2) characters or more is a scan at kRataMesin (25) a key
//   or faster on average (the time from its first character to its end over its number
//   of characters, not the gap between any two keys: a scanner's keys fall unevenly on
//   a busy machine): no hand keeps that pace over two keys and Enter (a roll's quickest
//   keys are 40 ms apart, a typist's quickest pair 30), and a scanner set to 20 ms or
//   faster does (a short code of the shop's own, K01).
// - Slower, up to kRataPindai (60) a key, a run of kPanjangKode (6) characters or more
//   is kept by a loaded scanner (its 50 with room for a slower poll) and by a quick hand
//   alike (a cashier's "123456" or a phone number, 48-57 ms apart): there the code
//   decides. A run that is a code the shop knows (dikenal) is a scan; any other is the
//   person's. A field that holds codes takes any code (a new item's barcode): there
//   every code is known. 6 is the shortest code goods carry: the shop's own codes (BRG001) have
//   6, EAN-8 has 8, EAN-13 13.
// - A shorter run at that pace is what a person types into a quantity, a price or a
//   list ("3", "12", "250", "5000", "1.5", "ANG"): the person's.
// - Anything else is a person's: all of it goes on, in order, its Enter or Tab too.
// - Where keys are held (a key would act there at once and cannot be taken back), a
//   character goes on once it is known to stand on its own: the next key comes after a
//   gap no scanner leaves, or kTahanTangan (75: over a scanner's longest gap, 65, with
//   room for a key's delivery; a person sees a key arrive within 100) passes with none,
//   and nothing struck before that is still on its way (the program was not busy
//   meanwhile); or the run's end shows it a person's. A scan's held keys reach nothing.
inline constexpr unsigned long kJedaPindaiTerlama = 70;
inline constexpr unsigned long kTahanTangan = 75;
inline constexpr unsigned long kRataPindai = 60;
inline constexpr unsigned long kRataMesin = 25;
inline constexpr int kPanjangKode = 6;
inline constexpr int kPanjangPindai = 2;

PutusanKetukan putuskan_ketukan(const QList<Ketukan> &ketukan, bool berakhir, const KodeDikenal &dikenal);

// How the reader asks whether a run is a code the shop knows: jawab gets the answer
// once, on the screen's thread, through its event loop; the screen never waits for it.
// Until it comes, the run's Enter or Tab and every key struck after it wait, in order,
// and what the run typed stays where it went; kTungguKode without it, the code counts
// as unknown and the keys go on as the person's. Without a lookup none is known, and a
// run slower than kRataMesin a key is the person's.
// The lookup gives its own answer sooner (data/kode_dikenal.h: unknown once the server
// has been silent longer than its pace allows, at most 2 s from when the question
// reached it); this bound only ends a wait for a lookup that never answers, with room
// for a question behind an exchange already with a slow server on a busy machine.
using TanyaKode = std::function<void(const QString &kode, std::function<void(bool dikenal)> jawab)>;
inline constexpr int kTungguKode = 5000;
// bisa says whether the lookup can tell now: a workstation that reaches the shop only
// through the relay has no database of its own to ask. Where none can tell, a run at a
// pace a hand and a loaded scanner both keep is still a scan when every key of it was
// struck where no typing is taken (tanpa_ketikan) and scans go to a destination
// (arahkan_kode): a person's keys there would have done nothing, so nothing of theirs is
// lost, and the scanner's code is not.
void pasang_kode_dikenal(TanyaKode tanya, std::function<bool()> bisa = {});

// Puts the reader in front of every window; once per program, after the application
// object is made.
void pasang_pembaca_pemindai();

// Scans into w or a control inside it are typed there, while boleh (when given) holds.
void terima_kode(QWidget *w, std::function<bool()> boleh = {});
// Scans from inside wilayah (also from its dialogs, lists and messages, unless those
// say otherwise) go to tujuan, with the control that had the focus. menyimpan: tujuan
// keeps a code until wilayah is ready for it, so a scan struck at a box over wilayah is
// handed to it at once rather than kept by the reader until the box closes.
void arahkan_kode(QWidget *wilayah, std::function<void(const QString &kode, QWidget *fokus)> tujuan,
                  bool menyimpan = false);
// Scans from inside wilayah are not taken: a note says what to do (petunjuk).
void tolak_kode(QWidget *wilayah, const QString &petunjuk);
// A scan that wilayah's destination does not take goes on to the area around wilayah
// (a picker's opener) as if wilayah had said nothing: that area's destination gets it,
// or its note shows under fokus. False when no area around takes or refuses scans. A
// control there that takes codes as typed is passed over: the scan would be typed
// into fokus, inside wilayah.
bool teruskan_kode(QWidget *wilayah, const QString &kode, QWidget *fokus);

// How the reader takes back what a scan typed into w: potret is called before the
// scan's first key reaches w and returns what puts w back as it was then. Lines of
// text need none; a control that keeps typing of its own (a date field) gives one.
// An empty potret says w's keys act in ways that cannot be taken back (a letter that
// moves the focus to a search): its keys are held as a button's are.
using PotretIsian = std::function<std::function<void()>()>;
void pasang_potret(QWidget *w, PotretIsian potret);

// What an Enter into w picks now (an open list's entry), or nullopt while Enter there
// picks nothing. A list or grid needs none: its current row is what its Enter picks. An
// Enter that ends a run of characters picks it only when the run's text names it.
using PilihanKini = std::function<std::optional<QString>()>;
void pasang_pilihan_enter(QWidget *w, PilihanKini pilihan);

// Whether w takes no typing now, for a control whose form refuses every character by
// rules of its own (a grid's cell whose line or column takes none). A line of text
// needs none: it takes none while it is read-only and no list of it is open.
void pasang_tanpa_ketikan(QWidget *w, std::function<bool()> tanpa);

// Work that typing into w sets off (a line reckoned, a price looked up), asked for by
// w's change signal: it runs at once when the key is known to be a person's. A key of a
// run that may still prove a scan goes in at once, but its work waits for the run's
// end as a person's (its Enter or Tab, a key on its own, kTahanTangan with none, a
// click); a scan drops it as it puts w back. Only the last work asked for w runs, so it
// reads w as it is then.
void kerja_ketikan(QWidget *w, std::function<void()> kerja);
// What waits for w is done now, its run taken as a person's: before w is moved to
// other data under the keys.
void kerja_ketikan_sekarang(const QWidget *w);

// Types text into w as keys the reader lets pass, each press then its release, and
// ends it with akhir (Qt::Key_Return, Qt::Key_Tab, or 0 for none).
void ketik_ke(QWidget *w, const QString &teks, int akhir);

// The keys held at this moment reach their controls now, as a person's: for a filter
// that acts on a click before the reader sees it.
void lepas_ketukan_tertahan();

// Keys held at this moment and work waiting for its run's end (kerja_ketikan), for the
// benchmark and tests that look at the reader.
int ketukan_tertahan();
// Scans kept while a box or message is up, until it closes: for tests that look at the
// reader (they are no keys held: the box stays up as long as the person leaves it).
int pindaian_di_kotak();
// Whether a run's end waits for the lookup's answer now, for tests that deliver keys
// and look at once, as a person looks a moment later.
bool kode_ditunggu();
// Whether k is the Enter (or the Tab, sent on as an Enter) that ended a scan typed into
// the field it reaches: a search may take the scanned code as the code of a row.
bool akhir_pindaian(const QKeyEvent *k);
// Whether a scan into w is typed there as it comes (a field that holds a code, an area
// marked by terima_kode while its condition holds), for tests that look at the reader.
bool pindaian_diketik_di(QWidget *w);
