// Parties attaching themselves to this workstation over the relay: a connection
// request checked against the pairing PINs, and the join of a device or of the
// central office, which gets a program user whose password is its one-use token.
#pragma once

#include "base/db.h"

#include <QString>

// "MINTA_SAMBUNG#<requester>#d#<addressee>#k#<imei>#n#<unused>#l#<pin>"
struct ConnectionRequest {
    QString requester, addressee, imei, pin;
};
ConnectionRequest parse_connection_request(const QString &line);

// The answer line to a connection request: "APPROVED", "TOLAK" or "PIN SALAH".
QString connection_reply(const QString &requester, const QString &addressee, const QString &answer);

// True when the PIN is none of the workstation's pairing PINs; throws
// std::runtime_error when they cannot be read.
bool pin_not_found(Db &db, const QString &pin);

// The notice's caption for a request that passed the PIN check.
QString connection_request_caption(const ConnectionRequest &r);

// A join, content "MINTA_GABUNG#<user>#n#<token>": the token must be the issued one
// (or carry the central-link marker). A new user gets the digest of the token as
// password and level "ANR" (device) or "LP2P" (central office); the token is used
// up. Runs as one transaction. False when the join is refused; *error then holds a
// database error, if that was the cause. A user an earlier join of the same kind
// made only gets the new token's digest; any other existing user is never changed:
// its join is refused and the token stays unused.
bool handle_join_request(Db &db, const QString &content, QString *error = nullptr);
