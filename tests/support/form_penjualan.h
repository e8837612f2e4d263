// The sales form as a list page opens it: modally, from its Tambah or Edit. A test's
// work runs inside the form's own modal wait once the form is ready for keys.
#pragma once

#include <functional>

class Tf_tambah_penjualan;

// Shown with its code, enabled, waiting on no request and the active window: before
// that a key would reach the main window's shortcuts (F3 is the page's Tambah).
bool form_penjualan_siap();

// Runs buka, which opens the form, and kerja with the form once it is ready, from
// inside the form's wait. True when kerja ran to its end.
bool di_form_penjualan(const std::function<void()> &buka, const std::function<void(Tf_tambah_penjualan *)> &kerja);
