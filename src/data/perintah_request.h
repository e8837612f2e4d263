// What the request engine says of input that comes while a request is pending.
#pragma once

class QWidget;

// True from the moment a screen asks for a request until that call returns: also while
// a relayed request restarts the link, logs in and is handed to the link thread before
// its busy bar shows, and while a save asks whether it was stored. The input struck
// meanwhile belongs after all the work that asked, as it does under the bar.
bool request_berjalan();

// Whether w is one of the controls that stay alive while a request waits (the busy
// bar, its caption, Cancel), or inside one.
bool kendali_request(const QWidget *w);

// A command struck while a request is pending (a second save, a key or a button that
// sets off work of its own) is refused as a second request is, in the same words;
// it never runs once the first is done.
void tolak_perintah_saat_request();
