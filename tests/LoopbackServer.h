/*
 * Serves canned HTTP answers over real sockets, so download code runs against a network that can
 * be quick, late, silent or broken off. A LoopbackServer accepts on one thread and gives each
 * connection to a worker, which reads the request path, runs the handler set by Route and stores
 * the Served it returns. Reply, Late, Redirect, Silent and Stall build such handlers, and the PNG
 * functions make bodies for them. Routes must be set before the client asks, since an unknown path
 * gets a 500. One mutex guards the tables that the threads share with the test.
 */
#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for tests that download, one thread per connection, and
// a small valid PNG to serve.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace loopback {

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a client that hung up into
// a false result instead of a SIGPIPE that would end the test program.
inline bool SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// A TCP socket bound to a free port on 127.0.0.1, not yet listening.
struct LoopbackSocket {
    // Nothing in this struct closes it; LoopbackServer does so in its destructor.
    int fd;
    sockaddr_in address;
    int Port() const { return ntohs(address.sin_port); }
};

inline LoopbackSocket BindLoopback() {
    LoopbackSocket s{socket(AF_INET, SOCK_STREAM, 0), {}};
    s.address.sin_family = AF_INET;
    s.address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof s.address;
    // The port is still 0 at bind, which lets the system pick one; getsockname then writes the
    // chosen port into the address, where Port() reads it.
    if (s.fd < 0 || bind(s.fd, reinterpret_cast<sockaddr*>(&s.address), sizeof s.address) != 0 ||
        getsockname(s.fd, reinterpret_cast<sockaddr*>(&s.address), &length) != 0)
        std::abort();
    return s;
}

inline std::string LoopbackUrl(int port, const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

// What a handler learned about the client: how much it took and whether it hung up early.
struct Served {
    // Reply counts head and body together, and leaves 0 if a write failed, even when part of the
    // answer went out.
    size_t bytesSent = 0;
    bool cutShort = false;
    bool peerClosed = false;
};

// Handlers run on worker threads without the mutex. They must return soon after `stopping` turns
// true, because the destructor joins them.
class LoopbackServer {
  public:
    using Handler = std::function<Served(int fd, const std::atomic<bool>& stopping)>;

    LoopbackServer() {
        const LoopbackSocket s = BindLoopback();
        listenFd_ = s.fd;
        port_ = s.Port();
        if (listen(listenFd_, 16) != 0) std::abort();
        // Started last, when the socket is listening and the members that the thread uses are
        // built.
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~LoopbackServer() {
        // Set before the accept is woken, so a connection that slips in is closed by AcceptLoop.
        // Once the acceptor is joined, no worker can be added.
        stopping_ = true;
        shutdown(listenFd_, SHUT_RDWR);  // wakes the blocked accept
        acceptor_.join();
        close(listenFd_);
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            // Ends sends and polls that workers are blocked in; each worker still closes its own
            // socket.
            for (int fd : openFds_) shutdown(fd, SHUT_RDWR);
            workers.swap(workers_);
        }
        // Joined without the mutex, which Serve needs for its last steps; holding it here would
        // deadlock.
        for (auto& worker : workers) worker.join();
    }

    void Route(const std::string& path, Handler handler) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(handler);
    }

    std::string Url(const std::string& path) const { return LoopbackUrl(port_, path); }
    int Port() const { return port_; }
    int Connections() const { return connections_; }
    // The path is noted before its handler runs, so this can be true while Result is still empty.
    bool Requested(const std::string& path) const {
        std::lock_guard lock(mutex_);
        return std::find(requests_.begin(), requests_.end(), path) != requests_.end();
    }

    // What the handler of `path` reported, once it has finished.
    std::optional<Served> Result(const std::string& path) const {
        std::lock_guard lock(mutex_);
        const auto it = results_.find(path);
        // A later request for the same path replaces the earlier result.
        if (it == results_.end()) return std::nullopt;
        return it->second;
    }

  private:
    void AcceptLoop() {
        for (;;) {
            const int fd = accept(listenFd_, nullptr, nullptr);
            if (fd < 0) return;
            ++connections_;
            std::lock_guard lock(mutex_);
            // Checked under the mutex, so the socket and its worker are either both registered
            // before the destructor collects them or not at all.
            if (stopping_) {
                close(fd);
                return;
            }
            openFds_.push_back(fd);
            workers_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    void Serve(int fd) {
        const std::string path = ReadRequestPath(fd);
        Handler handler;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(path);
            const auto it = routes_.find(path);
            // Copied so that it runs unlocked: a slow handler must not hold up other connections
            // or Route.
            if (it != routes_.end()) handler = it->second;
        }
        Served served;
        if (handler)
            served = handler(fd, stopping_);
        else
            SendAll(fd, "HTTP/1.1 500 No Route\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        std::lock_guard lock(mutex_);
        results_[path] = served;
        // Forgotten and closed under one lock; otherwise the destructor could shut down a
        // descriptor number already reused elsewhere.
        std::erase(openFds_, fd);
        close(fd);
    }

    // The path of "GET <path> HTTP/1.1"; empty when the request does not come within a second.
    static std::string ReadRequestPath(int fd) {
        std::string request;
        char buffer[1024];
        // Twenty polls of 50 ms make up the second. The request may come in several pieces, so
        // reading goes on until the blank line.
        for (int tries = 0; tries < 20 && request.find("\r\n\r\n") == std::string::npos; ++tries) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        // For "GET /a.png HTTP/1.1" the spaces are at 3 and 10, which gives the 6 characters from
        // 4: "/a.png".
        const size_t start = request.find(' ');
        const size_t end = request.find(' ', start + 1);
        if (request.rfind("GET ", 0) != 0 || end == std::string::npos) return {};
        return request.substr(start + 1, end - start - 1);
    }

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread acceptor_;
    // Guards the five containers below; the two atomics above are also read without it.
    mutable std::mutex mutex_;
    std::vector<int> openFds_;
    std::vector<std::thread> workers_;
    std::map<std::string, Handler> routes_;
    std::map<std::string, Served> results_;
    std::vector<std::string> requests_;
};

// `extraHeaders` is empty or whole lines, each ending in \r\n. Connection: close matches Serve,
// which closes after one answer.
inline std::string Head(int status, const std::string& extraHeaders) {
    return "HTTP/1.1 " + std::to_string(status) + " Answer\r\n" + extraHeaders + "Connection: close\r\n\r\n";
}

inline LoopbackServer::Handler Reply(int status, const std::string& contentType, const std::string& body) {
    // Captures copies, because the handler runs long after the arguments are gone.
    return [=](int fd, const std::atomic<bool>&) {
        const std::string head = Head(status, "Content-Type: " + contentType + "\r\nContent-Length: " +
                                                  std::to_string(body.size()) + "\r\n");
        // Head and body in separate writes, the body in pieces, as a real server may send them.
        bool ok = SendAll(fd, head);
        // A body of 2500 bytes goes out as 1000, 1000 and 500; the first failed write ends the
        // loop.
        for (size_t at = 0; ok && at < body.size(); at += 1000) ok = SendAll(fd, body.substr(at, 1000));
        return Served{ok ? head.size() + body.size() : 0, !ok};
    };
}

// The same answer, begun only after `ms` milliseconds: a slow network or a busy server.
inline LoopbackServer::Handler Late(int ms, LoopbackServer::Handler answer) {
    return [=](int fd, const std::atomic<bool>& stopping) {
        // The sleep does not watch `stopping`, so stopping the server can take up to `ms` longer.
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return answer(fd, stopping);
    };
}

inline LoopbackServer::Handler Redirect(const std::string& location) {
    return [=](int fd, const std::atomic<bool>&) {
        SendAll(fd, Head(302, "Location: " + location + "\r\nContent-Length: 0\r\n"));
        return Served{};
    };
}

// Waits, reading nothing more and answering nothing, until the client hangs up or the server stops.
inline Served HoldOpen(int fd, const std::atomic<bool>& stopping) {
    Served served;
    char buffer[256];
    while (!stopping) {
        pollfd p{fd, POLLIN, 0};
        // The short timeout lets the loop look at `stopping` again every 20 ms.
        if (poll(&p, 1, 20) <= 0) continue;
        if (recv(fd, buffer, sizeof buffer, 0) <= 0) {
            served.peerClosed = true;
            break;
        }
    }
    return served;
}

inline LoopbackServer::Handler Silent() {
    return HoldOpen;
}

// Sends the head of a body, then goes quiet.
inline LoopbackServer::Handler Stall() {
    return [](int fd, const std::atomic<bool>& stopping) {
        // Promises 1000 bytes and sends none, so the client is left waiting in the middle of an
        // answer.
        SendAll(fd, Head(200, "Content-Length: 1000\r\n"));
        return HoldOpen(fd, stopping);
    };
}

// A small valid PNG: 64 x 64 RGBA, stored (uncompressed) deflate blocks.
inline uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // The bracket is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string BigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

inline std::string Chunk(const std::string& type, const std::string& data) {
    // The length counts the data alone, while the checksum also covers the type. An empty IEND is
    // thus 12 bytes.
    return BigEndian(static_cast<uint32_t>(data.size())) + type + data + BigEndian(Crc32(type + data));
}

// The picture MakePng encodes: 64 x 64, 8-bit red, green, blue and alpha, rows from the top.
inline constexpr uint32_t kPngSide = 64;
inline std::vector<unsigned char> PngPixels() {
    std::vector<unsigned char> rgba;
    for (uint32_t y = 0; y < kPngSide; ++y)
        for (uint32_t x = 0; x < kPngSide; ++x)
            rgba.insert(rgba.end(), {static_cast<unsigned char>(x * 4), static_cast<unsigned char>(y * 4), 0,
                                     static_cast<unsigned char>(x ^ y)});
    return rgba;
}

inline std::string MakePng() {
    const std::vector<unsigned char> rgba = PngPixels();
    std::string raw;
    for (uint32_t y = 0; y < kPngSide; ++y) {
        raw += '\0';  // no filter
        raw.append(reinterpret_cast<const char*>(rgba.data()) + y * kPngSide * 4, kPngSide * 4);
    }
    std::string zlib = "\x78\x01";
    // The two running sums of Adler-32, taken over the uncompressed bytes, filter bytes included.
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes, as its length has 16 bits. The 64 rows of 257
    // bytes make 16448, so one block, marked as the last, is enough.
    for (size_t at = 0; at < raw.size(); at += 65535) {
        const auto length = static_cast<uint16_t>(std::min<size_t>(65535, raw.size() - at));
        zlib += static_cast<char>(at + length == raw.size() ? 1 : 0);
        // Low byte first, then the complement: 16448 is 0x4040, written 40 40 BF BF. The checksum
        // after the blocks is high byte first.
        zlib += {static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
                 static_cast<char>(~length & 0xFF), static_cast<char>((~length >> 8) & 0xFF)};
        zlib += raw.substr(at, length);
    }
    zlib += BigEndian((b << 16) | a);
    // Bit depth 8 and colour type 6 (RGBA). The explicit length keeps the zero bytes, at which a
    // plain literal would end.
    const std::string header =
        BigEndian(kPngSide) + BigEndian(kPngSide) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", zlib) +
           Chunk("IEND", "");
}

// A PNG of side x side black pixels (1-bit grey, deflated): tens of kilobytes on the wire for any
// size, as a picture that would take gigabytes once decoded.
inline std::string MakeBlankPng(uint32_t side) {
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    const std::string row(1 + (side + 7) / 8, '\0');  // filter byte, then the bits
    std::string zlib;
    char out[1 << 16];
    // One turn more than there are rows: the last one adds no input and only finishes the stream.
    for (uint32_t y = 0; y <= side; ++y) {
        const bool last = y == side;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        // A full output buffer may mean that more is waiting, so deflate is called again until it
        // leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            zlib.append(out, sizeof out - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    const std::string header = BigEndian(side) + BigEndian(side) + std::string("\x01\x00\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", zlib) +
           Chunk("IEND", "");
}

}  // namespace loopback
