// The header buttons of a list or report page: Keluar (also Escape in the grid) closes the
// page, Setup Column edits its columns.
#pragma once

#include <QString>

class QWidget;
class Tf_utama;

void pasang_tombol_halaman(Tf_utama &w, QWidget *page, const QString &page_id);
