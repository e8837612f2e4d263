// Values of the relay service that the program carries built in.
#pragma once

#include <QString>

// Each is a setting: the fixed default, unless the environment names another
// (POS_RELAY_HOST, POS_RELAY_SERVICE_ACCOUNT).
QString default_relay_host();
// The relay account the program itself uses; its credentials are never stored.
QString relay_service_account();

// The port of the relay's web pages (account pages and result files): 8079, unless
// POS_RELAY_WEB_PORT names another.
QString relay_web_port();
// The web pages of a relay host, with "__NAMA_USER_P2P__" where a user's folder goes.
QString relay_web_url(const QString &host);

inline const QString kDefaultRelayPort = QStringLiteral("2000");

// The 20-character text a joining central office puts in place of a real token: a
// setting (POS_CENTRAL_LINK_MARKER) with this default, the same on both sides.
inline const QString kCentralLinkMarker = QStringLiteral("LINK_PUSAT_P2P_00000");
QString central_link_marker();

// The maker's web address credited at the end of customer notices (POS_MAKER_WEB).
QString maker_web_address();
