// Wires the main window's hooks to the screen folders built above the shell.
#pragma once

class Tf_utama;

// Called once for every main window, right after it is made.
void pasang_hook(Tf_utama &w);
