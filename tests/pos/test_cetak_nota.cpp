// Printing a receipt through a real print server: one raw job titled "Cetak Nota" on
// the first printer, its bytes exactly the receipt's, and the cases that print nothing.
#include "pos/save/cetak_nota.h"
#include "support/private_cups.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

namespace {

struct Job {
    QString printer, title, format;
};

QVector<Job> jobs() {
    cups_job_t *list = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
    QVector<Job> out;
    for (int i = 0; i < n; ++i) out.append({list[i].dest, list[i].title, list[i].format});
    cupsFreeJobs(n, list);
    return out;
}

TEST(CetakNota, PrintConditionOnlyAfterAStoredSale) {
    const struct {
        bool centang, merah, tahan, berhasil, cetak;
    } cases[] = {
        {true, false, false, true, true},   // a new sale saved
        {true, false, true, true, false},   // held
        {true, true, false, true, false},   // reopened sale: the box is red
        {false, false, false, true, false}, // box off
        {true, false, false, false, false}, // the save failed
    };
    for (const auto &c : cases)
        EXPECT_EQ(syarat_cetak_nota(c.centang, c.merah, c.tahan, c.berhasil), c.cetak);
}

TEST(CetakNota, OneRawJobWithTheReceiptBytesOnTheFirstPrinter) {
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    // Queues are listed by name: "a_kasir" is the first printer.
    ASSERT_TRUE(cups.add_raw_queue("z_gudang")) << cups.error().toStdString();
    ASSERT_TRUE(cups.add_raw_queue("a_kasir")) << cups.error().toStdString();
    const QStringList memo = {"NO : PJ1", "Jl. Merdeka 12\r\nBandung", "Total   : 81,000"};
    const QByteArray expected = "NO : PJ1\nJl. Merdeka 12\r\nBandung\nTotal   : 81,000";
    EXPECT_EQ(teks_cetak_nota(memo), expected);
    EXPECT_EQ(PrintRawString(teks_cetak_nota(memo)), QString());
    EXPECT_EQ(cups.wait_bytes(expected.size()), expected);
    const QVector<Job> list = jobs();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].printer, "a_kasir");
    EXPECT_EQ(list[0].title, "Cetak Nota");
}

TEST(CetakNota, EmptyReceiptSendsNothing) {
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    ASSERT_TRUE(cups.add_raw_queue("kasir"));
    EXPECT_EQ(PrintRawString(teks_cetak_nota({})), QString());
    EXPECT_TRUE(jobs().isEmpty());
}

TEST(CetakNota, PrinterErrorsAreReported) {
    PrivateCups cups;
    ASSERT_TRUE(cups.error().isEmpty()) << cups.error().toStdString();
    EXPECT_EQ(PrintRawString("x"), "No printers defined!");
    ASSERT_TRUE(cups.add_raw_queue("kasir"));
    ASSERT_TRUE(cups.reject_jobs("kasir")) << cups.error().toStdString();
    EXPECT_FALSE(PrintRawString("x").isEmpty());
    EXPECT_EQ(cups.jobs_received(), 0);
}

}  // namespace
