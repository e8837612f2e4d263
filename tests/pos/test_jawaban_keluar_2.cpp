// The second half of the menu's Tambah windows, each left under runs of keys.
#include "jawaban_semua.h"

TEST_F(JawabanSemua, NoRunAnswersAnyWindowsLeavingQuestion) { sapu_keluar(1, 2); }
