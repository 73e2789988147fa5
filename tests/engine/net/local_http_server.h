// A small HTTP/1.1 server on 127.0.0.1 for the web request tests: routes set by the test, one
// thread per connection, and answers that misbehave on purpose (a stall, a body without end).
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testnet {

// What one route answers. The server looks at stall first, then at endlessBytes, and sends body
// only when neither is set.
struct Response {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    std::string location;          // sent as Location (redirects)
    bool stall = false;            // read the request, then say nothing until the server stops
    // Zero means an ordinary body with its length in the header.
    std::size_t endlessBytes = 0;  // stream this many bytes with no Content-Length

    static Response text(int status, std::string body, std::string type = "text/plain") {
        Response r;
        r.status = status;
        r.body = std::move(body);
        r.contentType = std::move(type);
        return r;
    }
    // A 302 with an empty body; the client has to follow the Location itself, and a route may
    // point back to its own path to form a loop.
    static Response redirect(std::string to) {
        Response r = text(302, "");
        r.location = std::move(to);
        return r;
    }
    static Response stalled() {
        Response r;
        r.stall = true;
        return r;
    }
    // Keeps the default status 200, so the answer looks good until its size becomes the problem.
    // The stream goes out in 64 KiB chunks, so the total is rounded up to a whole chunk.
    static Response endless(std::size_t bytes) {
        Response r;
        r.endlessBytes = bytes;
        return r;
    }
};

// The constructor starts one acceptor thread, which starts a thread per connection. The test
// thread changes routes and reads hits while these run, so both maps are guarded by mutex_, and
// stopping_ is the one signal that ends every loop.
class LocalHttpServer {
public:
    LocalHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so parallel test runs do not collide.
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        // Reads back the port the system chose; url() depends on it.
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, when the socket listens and port_ is known.
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    // The order matters. The flag ends the loops, and joining the acceptor first means nobody adds
    // to connections_ while it is walked. The listener is closed only when no thread polls it any
    // more.
    ~LocalHttpServer() {
        stopping_ = true;
        acceptor_.join();
        for (auto& t : connections_) t.join();
        ::close(listener_);
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void route(const std::string& path, Response response) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(response);
    }
    // Indexing adds a zero for a path nobody asked for, which is why this is not const.
    int hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }

private:
    void acceptLoop() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms timeout bounds how long the destructor waits for the flag to be seen; a
            // blocking accept could wait for ever.
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            connections_.emplace_back([this, client] { serve(client); });
        }
    }

    void serve(int client) {
        std::string request;
        char buffer[2048];
        // The request may come in pieces, so it is gathered until the blank line that ends the
        // headers. A request body is not waited for.
        while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const auto start = request.find(' ');
        const auto end = request.find(' ', start + 1);
        // The path lies between the first two spaces: "GET /ok HTTP/1.1" gives "/ok". Without any
        // space the path is empty, which gets the 404 unless a test routes it.
        const std::string path = start == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
        Response r;
        {
            // The answer is copied out under the lock and sent after it is released, so a stalled
            // or endless connection does not hold up route(), hits() or other connections.
            std::lock_guard lock(mutex_);
            ++hits_[path];
            auto it = routes_.find(path);
            if (it != routes_.end()) r = it->second;
            else r = Response::text(404, "not found");
        }
        if (r.stall) {
            while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::close(client);
            return;
        }
        std::string head = "HTTP/1.1 " + std::to_string(r.status) + " Answer\r\nContent-Type: " + r.contentType +
                           "\r\nConnection: close\r\n";
        if (!r.location.empty()) head += "Location: " + r.location + "\r\n";
        // For an endless answer the length is left out, so the client learns the end of the body
        // only from the closed connection.
        if (!r.endlessBytes) head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
        head += "\r\n";
        sendAll(client, head);
        if (r.endlessBytes) {
            const std::string chunk(64 * 1024, 'x');
            // Ends early when the client hangs up, as one with a size limit does, or when the
            // server stops.
            for (std::size_t sent = 0; sent < r.endlessBytes && !stopping_; sent += chunk.size())
                if (!sendAll(client, chunk)) break;
        } else {
            sendAll(client, r.body);
        }
        ::close(client);
    }

    static bool sendAll(int fd, const std::string& data) {
        std::size_t done = 0;
        while (done < data.size()) {
            // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
            // peer into an error return instead of a signal that would end the test process.
            ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    int listener_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it while the other threads read it without the lock.
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // touched by the acceptor only, joined after it
    std::mutex mutex_;
    std::map<std::string, Response> routes_;
    std::map<std::string, int> hits_;
};

// A PNG of w x h pixels of one colour, made with SDL_image.
inline std::string pngBytes(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    // Room for the raw pixels plus 64 KiB for what the format adds: a 6 x 4 picture gets 65632
    // bytes.
    std::vector<char> buffer(64 * 1024 + static_cast<std::size_t>(w) * h * 4);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The last argument 0 keeps the stream open, so its position can still be read below as the
    // encoded size.
    IMG_SavePNG_RW(surface, rw, 0);
    const auto size = static_cast<std::size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return std::string(buffer.data(), size);
}

}  // namespace testnet
