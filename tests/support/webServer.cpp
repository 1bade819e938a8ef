/*
 * Runs an httplib server on a thread of its own and answers GET and POST from a table of handlers
 * by path. The constructor binds the port, starts the listener and returns once the server runs;
 * the destructor ends both. A request goes to Serve, which lets ReplyTo record it and find the
 * handler, then turns the Reply into a response with the wanted delivery. Tests fill the table and
 * read the record while the server's threads use them, so a mutex guards both.
 */
#include "support/webServer.h"

#include <httplib.h>
#include <openssl/pem.h>

#include <future>
#include <mutex>
#include <thread>

#include "platform/files/files.h"
#include "support/sandbox.h"

namespace pq::test {
namespace {

constexpr char kLoopback[] = "127.0.0.1";

// Leaves the certificate in `certificateFile`.
std::unique_ptr<httplib::Server> MakeHttpsServer(const Path& certificateFile) {
  const std::shared_ptr<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  const std::shared_ptr<X509> owner(X509_new(), X509_free);
  X509* certificate = owner.get();
  // Counted in seconds from now: valid from an hour ago until an hour ahead.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(kLoopback), -1, -1, 0);
  // Issuer and subject are the same, which makes it self-signed. The signature covers the fields,
  // so it has to come after the last of them is set.
  X509_set_issuer_name(certificate, name);
  X509_set_pubkey(certificate, key.get());
  Assert(X509_sign(certificate, key.get(), EVP_sha256()) > 0);

  const std::shared_ptr<BIO> file(BIO_new_file(certificateFile.c_str(), "w"), BIO_free);
  Assert(PEM_write_bio_X509(file.get(), certificate) == 1);
  return std::make_unique<httplib::SSLServer>(certificate, key.get());
}

}  // namespace

struct WebServer::Parts {
  Reply ReplyTo(const std::string& path, const Request& request) {
    std::unique_lock lock(mutex);
    // Recorded before the lookup, so Requests() also lists what got a 404.
    requests.push_back(request);
    const auto found = handlers.find(path);
    if (found == handlers.end()) return {.status = 404};
    // A copy, because On may replace the entry once the lock is gone. Without the lock, a handler
    // may itself call On or Requests, and a slow one holds up no other request.
    const auto handler = found->second;
    lock.unlock();
    return handler(request);
  }

  void Serve(const httplib::Request& in, httplib::Response& out) {
    const Reply reply =
        ReplyTo(in.path, {in.method, in.target, {in.headers.begin(), in.headers.end()}, in.body});
    const Bytes& body = reply.body;
    switch (reply.delivery) {
      case Delivery::kWhole:
        out.body = body;
        break;
      case Delivery::kChunked:
        // Captures a copy of the body: httplib calls the provider after Serve has returned, when
        // `reply` is gone.
        out.set_chunked_content_provider("text/plain", [body](size_t, httplib::DataSink& sink) {
          sink.write(body.data(), body.size());
          sink.done();
          return true;
        });
        break;
      case Delivery::kCutShort:
        // A body of 20 bytes is announced as 120. Returning false then makes httplib give up the
        // connection.
        out.set_content_provider(body.size() + 100, "text/plain",
                                 [body](size_t, size_t, httplib::DataSink& sink) {
                                   sink.write(body.data(), body.size());
                                   return false;
                                 });
        break;
      case Delivery::kNever:
        // Blocks this thread of the server until the destructor sets `stop`.
        stopped.wait();
        break;
    }
    out.status = reply.status;
    // Replaces the whole set, so headers that the calls above put there give way to the reply's
    // own.
    out.headers = {reply.headers.begin(), reply.headers.end()};
  }

  Path certificateFile;  // Empty for plain HTTP.
  std::unique_ptr<httplib::Server> server;
  std::string host;
  int port = 0;
  std::thread listener;
  std::promise<void> stop;
  // Shared, because several silent requests may wait at once. It is made from `stop`, which must
  // stay declared before it.
  std::shared_future<void> stopped = stop.get_future();

  // Guards the handlers and the requests. The certificate file, host and port are set before the
  // listener starts and only read afterwards.
  std::mutex mutex;
  std::map<std::string, std::function<Reply(const Request&)>> handlers;
  std::vector<Request> requests;
};

WebServer::WebServer(Scheme scheme, const std::string& host, int port)
    : parts_(std::make_unique<Parts>()) {
  if (scheme == Scheme::kHttps) {
    parts_->certificateFile = Sandbox() / (files::UniqueName() + ".pem");
    parts_->server = MakeHttpsServer(parts_->certificateFile);
  } else {
    parts_->server = std::make_unique<httplib::Server>();
  }
  httplib::Server& server = *parts_->server;
  const auto serve = std::bind_front(&Parts::Serve, parts_.get());
  server.Get(".*", serve);
  // Post has several overloads that would accept `serve`; the explicit type picks one.
  server.Post(".*", httplib::Server::Handler(serve));
  // The default options would let the servers of two tests share a port.
  server.set_socket_options([](socket_t) {});
  parts_->host = host;
  parts_->port = port == 0 ? server.bind_to_any_port(host) : port;
  // A given port is bound here, inside the check itself; for port 0 the line above has done it.
  Assert(port == 0 ? parts_->port > 0 : server.bind_to_port(host, port));
  parts_->listener = std::thread([&server] { server.listen_after_bind(); });
  // A server that is not yet running would ignore being stopped.
  while (!server.is_running()) std::this_thread::yield();
}

WebServer::~WebServer() {
  // Must come first: a handler that waits in kNever would otherwise keep the listener from ending,
  // and join would hang.
  parts_->stop.set_value();
  parts_->server->stop();
  parts_->listener.join();
}

void WebServer::On(const std::string& path, Reply reply) {
  On(path, [reply = std::move(reply)](const Request&) { return reply; });
}

void WebServer::On(const std::string& path, std::function<Reply(const Request&)> handler) {
  const std::lock_guard lock(parts_->mutex);
  parts_->handlers[path] = std::move(handler);
}

int WebServer::Port() const { return parts_->port; }

Text WebServer::Url(const std::string& path) const {
  const std::string scheme = parts_->certificateFile.empty() ? "http" : "https";
  return Text::FromUtf8(scheme + "://" + parts_->host + ':' + std::to_string(Port()) + path);
}

std::vector<WebServer::Request> WebServer::Requests() const {
  const std::lock_guard lock(parts_->mutex);
  return parts_->requests;
}

// Holds for the whole process; a later call for another server replaces the name.
void WebServer::Trust() const { setenv("SSL_CERT_FILE", parts_->certificateFile.c_str(), 1); }

int WebServer::RefusingPort() {
  // Bound, so that nobody else gets the port, but not listening.
  static const files::Descriptor holder(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  static const int port = [] {
    // The port is left at 0, so the kernel picks a free one, and getsockname tells which.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    Assert(bind(holder.Number(), generic, size) == 0);
    Assert(getsockname(holder.Number(), generic, &size) == 0);
    return ntohs(address.sin_port);
  }();
  return port;
}

}  // namespace pq::test
