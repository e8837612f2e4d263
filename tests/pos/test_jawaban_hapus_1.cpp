// The first half of the menu's pages, each asked to delete its first row under runs of keys.
#include "jawaban_semua.h"

TEST_F(JawabanSemua, NoRunAnswersAnyPagesDeleteQuestion) { sapu_hapus(0, 2); }
