// What the request engine says of input that comes while a request is pending.
#pragma once

class QWidget;

// Whether w is one of the controls that stay alive while a request waits (the busy
// bar, its caption, Cancel), or inside one.
bool kendali_request(const QWidget *w);

// A command struck while a request is pending (a second save, a key or a button that
// sets off work of its own) is refused as a second request is, in the same words;
// it never runs once the first is done.
void tolak_perintah_saat_request();
