// The width a grid column needs to show its title and a sample value whole, in the
// grid's own fonts and the style's margins.
#pragma once

class QString;
class QTableView;

int column_need(const QTableView *grid, int column, const QString &sample);
// 30 capitals of average width: room for a typical item name.
int name_need(const QTableView *grid);
