#pragma once
#include "data/run_request.h"

// True while a request waits for its reply. A test's timer can fire inside that wait
// (a cashier's keys cannot: they wait until it ends), so a driver checks this before it
// types into a form.
inline bool request_running() { return request_pending(); }
