#pragma once
// A collector that misbehaves, on a raw socket of 127.0.0.1: it reads each request whole and then
// answers in one of the ways a hostile or broken server can, counting the bytes it got out before
// the client hung up.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace vt::test {

class HostileCollector {
public:
    enum class Answer {
        EndlessBody,     // "200 OK" and then a body that never ends
        EndlessHeaders,  // "200 OK" and then header lines that never end
        Trickle,         // one byte of a proper answer every `pause`
    };

    explicit HostileCollector(Answer answer, std::chrono::milliseconds pause = std::chrono::milliseconds(200))
        : answer_(answer), pause_(pause) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // Without a port of its own the collector stays at port 0, where every post fails.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
            ::listen(listener_, 4) == 0)
            port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~HostileCollector() {
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
    long long bytesSent() const { return sent_; }
    int requests() const { return requests_; }

private:
    void serve() {
        while (!stop_) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) return;
            ++requests_;
            readRequest(client);
            answer(client);
            ::close(client);
        }
    }
    static void readRequest(int client) {
        std::string got;
        char buffer[4096];
        std::size_t bodyStart = std::string::npos, length = 0;
        while (bodyStart == std::string::npos || got.size() < bodyStart + length) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            got.append(buffer, static_cast<std::size_t>(n));
            if (bodyStart == std::string::npos && (bodyStart = got.find("\r\n\r\n")) != std::string::npos) {
                bodyStart += 4;
                const std::size_t at = got.find("Content-Length: ");
                if (at != std::string::npos) length = std::stoul(got.substr(at + 16));
            }
        }
    }
    // Waits for room a little at a time, so that the end of the test never waits on a client
    // that stopped reading without hanging up.
    bool send(int client, const std::string& bytes) {
        pollfd p{client, POLLOUT, 0};
        while (!stop_) {
            if (::poll(&p, 1, 50) < 0) return false;
            if (!(p.revents & POLLOUT)) continue;
            const ssize_t n = ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) return false;
            sent_ += n;
            return true;
        }
        return false;
    }
    void answer(int client) {
        const std::string status = "HTTP/1.1 200 OK\r\n";
        switch (answer_) {
            case Answer::EndlessBody: {
                if (!send(client, status + "Content-Length: 1000000000000\r\n\r\n")) return;
                const std::string chunk(std::size_t{64} * 1024, 'x');
                while (send(client, chunk)) {}
                return;
            }
            case Answer::EndlessHeaders: {
                if (!send(client, status)) return;
                const std::string header = "X-Padding: " + std::string(1000, 'p') + "\r\n";
                while (send(client, header)) {}
                return;
            }
            case Answer::Trickle: {
                const std::string whole = status + "Content-Length: 2\r\n\r\n{}";
                for (char c : whole) {
                    if (!send(client, std::string(1, c))) return;
                    for (auto slept = std::chrono::milliseconds(0); slept < pause_ && !stop_;
                         slept += std::chrono::milliseconds(10))
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                return;
            }
        }
    }

    Answer answer_;
    std::chrono::milliseconds pause_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<long long> sent_{0};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace vt::test
