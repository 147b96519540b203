#include "platform/services/http/HttpTransport.h"

#include "platform/services/http/ReceivedBytes.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace vt {

namespace {

std::string timeText(std::chrono::milliseconds time) {
    const long long ms = time.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

// Watches one post from a thread of its own: once the deadline has passed, or the connection has
// taken in more than the post may (headers without end are kept by the client as they come), it
// cuts the connection, and again every little while until the post gives up, since a cut made
// between two steps of a request (while it connects, say) would be missed.
class PostGuard {
public:
    enum class Verdict { InTime, Late, TooLong };

    PostGuard(httplib::Client& client, const std::atomic<int>& socket, std::chrono::milliseconds deadline)
        : thread_([this, &client, &socket, deadline] {
              const auto until = std::chrono::steady_clock::now() + deadline;
              std::unique_lock<std::mutex> lock(mutex_);
              while (verdict_ == Verdict::InTime) {
                  if (changed_.wait_for(lock, kPollEvery, [this] { return done_; })) return;
                  if (std::chrono::steady_clock::now() >= until) verdict_ = Verdict::Late;
                  else if (tcpBytesReceived(socket.load()) > static_cast<std::int64_t>(kMaxReceivedBytes))
                      verdict_ = Verdict::TooLong;
              }
              for (;;) {
                  client.stop();
                  if (changed_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; })) return;
              }
          }) {}
    ~PostGuard() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    PostGuard(const PostGuard&) = delete;
    PostGuard& operator=(const PostGuard&) = delete;

    // Asked after the post returned.
    Verdict verdict() {
        std::lock_guard<std::mutex> lock(mutex_);
        return verdict_;
    }

    // Everything a post may take in: the TLS handshake with the collector's certificates, the
    // status line, the headers and the part of the body that is read.
    static constexpr std::size_t kMaxReceivedBytes = std::size_t{256} * 1024;

private:
    static constexpr std::chrono::milliseconds kPollEvery{2};

    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    Verdict verdict_ = Verdict::InTime;
    std::thread thread_;
};

}  // namespace

HttpTransport::HttpTransport(const std::string& origin, std::string target, bool https,
                             std::chrono::milliseconds deadline)
    : origin_(origin),
      target_(std::move(target)),
      https_(https),
      deadline_(deadline),
      client_(std::make_unique<httplib::Client>(origin)) {
    client_->set_connection_timeout(5, 0);
    client_->set_read_timeout(10, 0);
    client_->set_write_timeout(10, 0);
    // A connection of its own for each post: what the guard counts on it is that post's alone.
    client_->set_keep_alive(false);
    client_->set_socket_options([this](int socket) {
        httplib::default_socket_options(socket);
        socket_ = socket;
    });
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
    httplib::Request request;
    request.method = "POST";
    request.path = target_;
    request.headers.emplace("Content-Type", "application/x-ndjson");
    request.body = body;
    // The status is the answer; of the body only the first few KiB are read, and not kept.
    bool headersDone = false;
    std::size_t answerBytes = 0;
    request.response_handler = [&headersDone](const httplib::Response&) {
        headersDone = true;
        return true;
    };
    request.content_receiver = [&answerBytes](const char*, std::size_t n, std::uint64_t, std::uint64_t) {
        answerBytes += n;
        return answerBytes <= kMaxAnswerBytes;
    };
    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    bool sent = false;
    PostGuard::Verdict verdict = PostGuard::Verdict::InTime;
    socket_ = -1;
    {
        PostGuard guard(*client_, socket_, deadline_);
        sent = client_->send(request, response, error);
        verdict = guard.verdict();
    }
    const bool status2xx = response.status >= 200 && response.status < 300;
    // Cut short in the body (by the reader here or by the guard), a whole status and headers
    // still make an answer.
    if (sent || (headersDone && response.status > 0)) {
        result.acknowledged = status2xx;
        if (!result.acknowledged) result.detail = "HTTP status " + std::to_string(response.status);
        return result;
    }
    if (verdict == PostGuard::Verdict::Late) result.detail = "no whole answer within " + timeText(deadline_);
    else if (verdict == PostGuard::Verdict::TooLong)
        result.detail = "an answer longer than " + std::to_string(PostGuard::kMaxReceivedBytes / 1024) + " KiB";
    else result.detail = httplib::to_string(error);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    if (error == httplib::Error::SSLServerVerification) result.detail += " (the server's certificate is not trusted)";
#endif
    return result;
}

void HttpTransport::cancel() { client_->stop(); }

}  // namespace vt

extern "C" vt::CollectorTransport* vantrek_http_transport(const char* origin, const char* target, bool https,
                                                          long long deadlineMs) {
    return new vt::HttpTransport(origin, target, https, std::chrono::milliseconds(deadlineMs));
}
