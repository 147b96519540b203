#include "platform/services/http/HttpTransport.h"

#include <httplib.h>

#include <utility>

namespace vt {

HttpTransport::HttpTransport(const std::string& origin, std::string target, bool https)
    : origin_(origin), target_(std::move(target)), https_(https), client_(std::make_unique<httplib::Client>(origin)) {
    client_->set_connection_timeout(5, 0);
    client_->set_read_timeout(10, 0);
    client_->set_write_timeout(10, 0);
    client_->set_keep_alive(true);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    client_->enable_server_certificate_verification(true);
#endif
}

HttpTransport::~HttpTransport() = default;

PostResult HttpTransport::post(const std::string& body) {
    PostResult result;
    if (https_ && !client_->is_valid()) {
        result.detail = "this build cannot open https connections";
        return result;
    }
    httplib::Result r = client_->Post(target_.c_str(), body, "application/x-ndjson");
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

void HttpTransport::cancel() { client_->stop(); }

}  // namespace vt

extern "C" vt::CollectorTransport* vantrek_http_transport(const char* origin, const char* target, bool https) {
    return new vt::HttpTransport(origin, target, https);
}
