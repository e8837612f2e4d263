// The notice of a connection request that passed the PIN check: a strip at the top
// of the main window's content panel with "Setujui" and "Tolak", which answer the
// latest accepted request over the relay and close the strip.
#pragma once

#include "link/pairing.h"

class ClickPanel;
class Tf_utama;

// The request the buttons answer: replaced by each accepted request.
extern ConnectionRequest permintaan_sambungan;

// Main thread: stores the request and shows its notice; returns the strip.
ClickPanel *show_join_request_panel(Tf_utama *w, const ConnectionRequest &request);
void approve_connection_request(Tf_utama *w, ClickPanel *notice);
void reject_connection_request(Tf_utama *w, ClickPanel *notice);
