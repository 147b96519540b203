#include "platform/services/http/ReceivedBytes.h"

// The kernel's own tcp_info: the C library's copy predates the byte counts.
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>

namespace vt {

std::int64_t tcpBytesReceived(int socket) {
    if (socket < 0) return -1;
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) return -1;
    // An older kernel fills in less than the whole structure.
    if (length < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received) return -1;
    return static_cast<std::int64_t>(info.tcpi_bytes_received);
}

}  // namespace vt
