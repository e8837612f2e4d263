// The input that floats over a grid's current cell stands for that cell: a click or
// double click into it takes the cell's whole text, so what is typed next replaces
// the value instead of joining it.
#pragma once

class QLineEdit;

void pasang_input_sel(QLineEdit *input);
