/*
 * Looks each setting up in the environment at every call and falls back to the built-in text, so
 * no result is cached here.
 */
#include "base/relay_defaults.h"

namespace {
QString setting(const char *env, const char *fixed) {
    const QString v = qEnvironmentVariable(env);
    // A variable that is set but empty counts as unset.
    return v.isEmpty() ? QString::fromLatin1(fixed) : v;
}
}  // namespace

QString default_relay_host() { return setting("POS_RELAY_HOST", "relay.qibretail.net"); }
QString relay_service_account() { return setting("POS_RELAY_SERVICE_ACCOUNT", "QIBSERVICE"); }
QString relay_web_port() { return setting("POS_RELAY_WEB_PORT", "8079"); }
QString relay_web_url(const QString &host) {
    return "http://" + host + ":" + relay_web_port() + "/__NAMA_USER_P2P__";
}
QString central_link_marker() {
    // The temporary byte array lives until setting has returned its own QString.
    return setting("POS_CENTRAL_LINK_MARKER", kCentralLinkMarker.toLatin1().constData());
}
QString maker_web_address() { return setting("POS_MAKER_WEB", "www.qibretail.net"); }
