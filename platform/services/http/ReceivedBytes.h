#pragma once
// How many bytes the kernel has received on a TCP socket so far, whether or not the program has
// read them yet: lets a watchdog bound what a peer can make the HTTP client take in.
#include <cstdint>

namespace vt {

// -1 when the socket is closed, not TCP, or the system does not count.
std::int64_t tcpBytesReceived(int socket);

}  // namespace vt
