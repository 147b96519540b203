/*
 * Sends each batch as one POST through a client kept for the collector's lifetime, and turns the
 * outcome into a PostResult. A transport error or a status outside 200 to 299 leaves the batch
 * unacknowledged, with the reason in detail.
 */
#include "platform/services/HttpCollector.h"

#include <httplib.h>

namespace vt {

// The client is built from url_, not from the moved-from parameter, so url_ must stay declared
// before client_.
HttpCollector::HttpCollector(CollectorUrl url)
    : url_(std::move(url)), client_(std::make_unique<httplib::Client>(url_.origin())) {
    client_->set_connection_timeout(5, 0);
    client_->set_read_timeout(10, 0);
    client_->set_write_timeout(10, 0);
    client_->set_keep_alive(true);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    client_->enable_server_certificate_verification(true);
#endif
}

HttpCollector::~HttpCollector() = default;

PostResult HttpCollector::post(const std::string& body) {
    PostResult result;
    // An httplib built without TLS support gives no usable client for https, which is reported
    // here before any attempt to send.
    if (url_.scheme == "https" && !client_->is_valid()) {
        result.detail = "this build cannot open https connections";
        return result;
    }
    httplib::Result r = client_->Post(url_.target.c_str(), body, "application/x-ndjson");
    if (!r) {
        result.detail = httplib::to_string(r.error());
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
        if (r.error() == httplib::Error::SSLServerVerification)
            result.detail += " (the server's certificate is not trusted)";
#endif
        return result;
    }
    result.acknowledged = r->status >= 200 && r->status < 300;
    if (!result.acknowledged) result.detail = "HTTP status " + std::to_string(r->status);
    return result;
}

// Stopping the client closes its connection, so a post() waiting on another thread returns with an
// error.
void HttpCollector::cancel() { client_->stop(); }

}  // namespace vt
