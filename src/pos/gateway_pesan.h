// The outside message gateway that delivers short notices to customers.
#pragma once

#include <QString>

// Settings of the installation: the gateway's address and the access token it issued
// to the shop (POS_GATEWAY_ADDRESS, POS_GATEWAY_TOKEN); both empty unless set.
QString alamat_gateway_pesan();
QString token_gateway_pesan();

// Every byte of the UTF-8 text but A-Z, a-z, 0-9, "-", ".", "_" and "~" as "%XX".
QString percent_encode(const QString &text);
// The digits of the text up to its first comma.
QString first_phone_number(const QString &text);

// Posts one notice (an empty body to address + "/so/kirim.php?token=&dest=&msg=") and
// stores the reply body as response.txt in the working folder. Empty when it was
// delivered; else a message for the cashier, which never holds the token.
QString kirim_pesan_gateway(const QString &dest, const QString &pesan, int timeout_ms = 30000);
