// The fifth of six groups of the side menu's Edit windows, each opened on a stored
// row and swept control by control with a person's value in it.
#include "sapuan_pindaian.h"

TEST_F(SapuanKantor, EveryEditWindowGivesAScanBackWhole) { sapu_edit(4, 6); }
