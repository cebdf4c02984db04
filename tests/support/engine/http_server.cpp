/*
 * Serves HTTP or HTTPS on a loopback port, with a handler from the test deciding each answer. An
 * acceptor thread gives every connection a thread of its own, which reads one request, records it
 * and runs the handler. Plain and encrypted connections share the same code, since both are read
 * and written through an OpenSSL BIO. The destructor stops the acceptor before the connections,
 * and sockets are closed only after their threads have ended.
 */
#include "support/engine/http_server.h"

#include <csignal>
#include <mutex>
#include <sstream>
#include <thread>

#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/object/format.h"

namespace testing_support {
namespace {

using engine::Format;

// The deleter is a function pointer, so each owner must be given the matching free function.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// Gives the context a new key and a certificate for it, and answers with the certificate.
std::string MakeIdentity(SSL_CTX* context) {
    constexpr long kDay = 24 * 60 * 60;
    const Owned<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const Owned<X509> certificate(X509_new(), X509_free);
    X509_set_version(certificate.get(), X509_VERSION_3);
    // Valid from a day ago to a day ahead, so a small difference between clocks does no harm.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -kDay);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kDay);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, engine::ByteView("test server").data(), -1, -1, 0);
    // Issuer and subject are the same: the certificate signs itself, and a client has to be told
    // to accept it.
    X509_set_issuer_name(certificate.get(), name);
    // Clients that check the host compare an IP address with this extension rather than with the
    // common name.
    const Owned<X509_EXTENSION> address(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1"),
                                        X509_EXTENSION_free);
    X509_add_ext(certificate.get(), address.get(), -1);
    // The signature covers all fields set above, so it has to come after them.
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    // The context takes references of its own, so the local owners may free theirs.
    SSL_CTX_use_certificate(context, certificate.get());
    SSL_CTX_use_PrivateKey(context, key.get());

    const Owned<BIO> pem(BIO_new(BIO_s_mem()), BIO_free_all);
    PEM_write_bio_X509(pem.get(), certificate.get());
    char* text = nullptr;
    const size_t size = BIO_get_mem_data(pem.get(), &text);
    // Copies the text, which belongs to the BIO and goes with it.
    return {text, size};
}

class Connection {
public:
    Connection(int socket, SSL_CTX* tls) : stream(BIO_new_socket(socket, BIO_NOCLOSE), BIO_free_all) {
        // The TLS layer sits on top of the socket's BIO, and freeing the chain frees both.
        // `BIO_NOCLOSE` leaves the socket itself to the `Listener`. The handshake happens during
        // the first read, on the connection's own thread.
        if (tls) stream.reset(BIO_push(BIO_new_ssl(tls, /*client=*/0), stream.release()));
    }

    bool ReadRequest(HttpServer::Request& request) {
        size_t headEnd = 0;
        while ((headEnd = received.find("\r\n\r\n")) == received.npos) {
            if (!Receive()) return false;
        }
        std::istringstream head(received.substr(0, headEnd));
        std::string line;
        // The third word, the protocol version, is read only to get past it.
        head >> request.method >> request.target >> line;
        while (std::getline(head >> std::ws, line, '\r')) {
            const size_t colon = line.find(':');
            // "Host: x" has its colon at 4 and its value from 6. The minimum keeps "X:" from
            // starting beyond its end, where `substr` would throw.
            request.headers.emplace_back(line.substr(0, colon), line.substr(std::min(colon + 2, line.size())));
        }
        // What came after the blank line is the start of the body and stays.
        received.erase(0, headEnd + 4);
        // The leading zero makes an empty text parse as 0, where `stoul` would throw; "012" is
        // still twelve.
        for (const size_t length = std::stoul("0" + request.Header("Content-Length")); received.size() < length;) {
            if (!Receive()) return false;
        }
        request.body = received;
        return true;
    }

    bool Receive() {
        char buffer[16 * 1024];
        const int count = BIO_read(stream.get(), buffer, sizeof buffer);
        if (count > 0) received.append(buffer, count);
        return count > 0;
    }

    bool Send(std::string_view bytes) {
        // One write may take only part of the bytes, so the rest goes round again.
        for (size_t count = 0; !bytes.empty(); bytes.remove_prefix(count)) {
            if (!BIO_write_ex(stream.get(), bytes.data(), bytes.size(), &count)) return false;
        }
        return true;
    }

private:
    Owned<BIO> stream;
    std::string received;
};

}  // namespace

class HttpServer::Listener {
public:
    Listener(Handler handler, Security security) : handler(std::move(handler)) {
        // Writing to a client that has hung up then fails in `Send` instead of ending the test
        // process.
        std::signal(SIGPIPE, SIG_IGN);
        if (security == Security::Tls) {
            tls.reset(SSL_CTX_new(TLS_server_method()));
            certificate = MakeIdentity(tls.get());
        }
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        // The port in the address is 0, so the system picks a free one, and `getsockname` reads it
        // back for `origin`.
        if (bind(socket, generic, size) || listen(socket, SOMAXCONN) || getsockname(socket, generic, &size)) {
            throw std::runtime_error("Cannot listen on loopback");
        }
        origin = Format("{0}://127.0.0.1:{1}", tls ? "https" : "http", ntohs(address.sin_port));
        // Started last, because the thread uses the members set above.
        acceptor = std::thread([this] { Accept(); });
    }

    ~Listener() {
        // Wakes the acceptor from its wait. Once it is joined, nothing else adds to `clients`, so
        // the loop needs no lock.
        shutdown(socket, SHUT_RDWR);
        acceptor.join();
        close(socket);
        for (auto& [client, thread] : clients) {
            // Ends a read that is still waiting, as in `Stall`. The join then waits for the
            // handler to return.
            shutdown(client, SHUT_RDWR);
            thread.join();
            close(client);
        }
    }

    std::vector<Request> Requests() {
        const std::lock_guard lock(mutex);
        return requests;
    }

    std::string origin;
    std::string certificate;

private:
    void Accept() {
        for (int client = 0; (client = accept4(socket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            clients.emplace_back(client, [this, client] {
                Serve(client);
                // Tells the client that the answer is over. The descriptor stays open for the
                // destructor, as a closed number could be reused for another connection.
                shutdown(client, SHUT_WR);
            });
        }
    }

    void Serve(int client) {
        Connection connection(client, tls.get());
        Call call;
        if (!connection.ReadRequest(call)) return;
        // `Send` and `Stall` refer to the local connection, so a handler must not keep them after
        // it returns.
        call.Send = [&](std::string_view bytes) { return connection.Send(bytes); };
        call.Stall = [&] {
            while (connection.Receive()) {
            }
        };
        {
            const std::lock_guard lock(mutex);
            // Recorded before the handler runs, so a client that has its answer finds the request
            // in `Requests`. The cast drops the two functions.
            requests.push_back(static_cast<const Request&>(call));
        }
        handler(call);
    }

    const Handler handler;
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Null for plain HTTP, which is how `Connection` knows to leave the TLS layer out.
    Owned<SSL_CTX> tls{nullptr, SSL_CTX_free};
    std::mutex mutex;
    std::vector<Request> requests;
    std::vector<std::pair<int, std::thread>> clients;
    std::thread acceptor;
};

// Each line in `moreHeaders` must end in "\r\n", because the blank line that closes the head
// follows directly.
void HttpServer::Call::Answer(int status, std::string_view content, std::string_view moreHeaders) const {
    // The head goes out first and the content as it stands, so a large answer starts at once instead of after a copy.
    if (!Send(Format("HTTP/1.1 {0} Answer\r\nConnection: close\r\nContent-Length: {1}\r\n{2}\r\n", status,
                     content.size(), moreHeaders))) {
        return;
    }
    Send(content);
}

HttpServer::HttpServer(Handler handler, Security security)
    : listener(std::make_unique<Listener>(std::move(handler), security)) {}

HttpServer::~HttpServer() = default;

// The origin has no trailing slash, so the target brings its own, as in "/file".
std::string HttpServer::Url(std::string_view target) const {
    return listener->origin + std::string(target);
}

const std::string& HttpServer::Certificate() const {
    return listener->certificate;
}

std::vector<HttpServer::Request> HttpServer::Requests() const {
    return listener->Requests();
}

}  // namespace testing_support
