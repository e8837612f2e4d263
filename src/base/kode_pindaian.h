// A control whose dynamic property of this name is true takes a scanned code as typed
// text (a search box): for controls made below the shell, which reads the property.
#pragma once

inline constexpr const char *kPropertiTerimaKode = "terima_kode";
