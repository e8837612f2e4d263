// Runs a function after every resize of a widget, as a grid's own resize handler
// does: the widget has its new size by then, whatever laid it out.
#pragma once

#include <functional>

class QWidget;

void when_resized(QWidget *w, std::function<void()> act);
