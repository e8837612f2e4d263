// Part 1 of 4 of the side menu's windows, swept with a scanner control by control.
#include "sapuan_pindaian.h"

TEST_F(SapuanPindaian, EveryControlOfEveryWindowGivesAScanBackWhole) { sapu_menu(0, 4); }
