// "SELECT STOK_BARANG_PER_CABANG#<folder>#s#<column position>#k#": this server's
// stock (shop plus warehouse) for the item list another server left on the relay.
#pragma once

class CommandRegistry;

void register_branch_stock_command(CommandRegistry &registry);

// How long the item list may take to arrive, in ms (a setting for tests).
inline int batas_unduh_stok_cabang_ms = 60000;
