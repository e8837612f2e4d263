// Edge alignment of child widgets, as the screens are laid out: children docked to the
// top, bottom, left or right edge keep their height (or width), one child fills what is
// left, and hidden children take no room. Children without alignment stay where they
// were placed.
#pragma once

#include <QMargins>

class QWidget;

enum class Align { None, Top, Bottom, Left, Right, Client };

// Docks w to an edge of its parent, with spacing kept around it, and lays the parent
// out at once.
void set_align(QWidget *w, Align a, QMargins spacing = {});
Align align_of(const QWidget *w);
// Lays out the docked children of host again (also done on every resize of host and
// whenever a docked child is shown, hidden or resized).
void realign(QWidget *host);
