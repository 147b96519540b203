/*
 * Sends report batches through a transport made by a shared library that is opened at run time.
 * The first constructor call triggers the load, and its outcome, a factory function or an error
 * text, serves every later collector. A collector left without a transport answers each post with
 * that error text and leaves the batch unacknowledged.
 */
#include "platform/services/HttpCollector.h"

#include <dlfcn.h>

namespace vt {

namespace {
using MakeTransport = CollectorTransport* (*)(const char* origin, const char* target, bool https, long long deadlineMs);

struct Module {
    MakeTransport make = nullptr;
    std::string error;
};

// Loaded once and kept for the life of the process: its transports' code lives in it.
const Module& httpModule() {
    // A static local is initialised once even if several threads arrive together. A failed load is
    // kept as well, so later collectors get the same error without another try.
    static const Module module = [] {
        Module m;
        void* handle = ::dlopen(VANTREK_HTTP_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (!handle) handle = ::dlopen(VANTREK_HTTP_MODULE_NAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // When both attempts failed, this text describes the second one.
            const char* why = ::dlerror();
            m.error = std::string("the HTTP module ") + VANTREK_HTTP_MODULE_NAME + " cannot be loaded (" +
                      (why ? why : "no reason given") + ")";
            return m;
        }
        m.make = reinterpret_cast<MakeTransport>(::dlsym(handle, "vantrek_http_transport"));
        if (!m.make) m.error = std::string("the HTTP module ") + VANTREK_HTTP_MODULE_NAME + " has no transport";
        return m;
    }();
    return module;
}
}  // namespace

HttpCollector::HttpCollector(CollectorUrl url, std::chrono::milliseconds deadline) : url_(std::move(url)) {
    const Module& module = httpModule();
    if (module.make)
        client_.reset(module.make(url_.origin().c_str(), url_.target.c_str(), url_.scheme == "https",
                                  static_cast<long long>(deadline.count())));
    else missing_ = module.error;
}

HttpCollector::~HttpCollector() = default;

PostResult HttpCollector::post(const std::string& body) {
    if (client_) return client_->post(body);
    PostResult result;
    result.detail = missing_;
    return result;
}

void HttpCollector::cancel() {
    if (client_) client_->cancel();
}

}  // namespace vt
