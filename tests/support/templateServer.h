// A template server on the loopback interface. It reads and writes its messages with code of its
// own, so that a mistake in the client's cannot cancel itself out.
#pragma once

#include <mutex>
#include <optional>

#include "support/webServer.h"

namespace pq::test {

class TemplateServer {
 public:
  struct Style {
    Text name;
    Bytes reportData;
    Bytes posData;
    int version = 1;
    Text author;
  };

  explicit TemplateServer(const std::string& host = "127.0.0.1", int port = 0);

  void Put(const Text& templateName, int styleIndex, const Style& style);
  std::optional<Style> Find(const Text& templateName, int styleIndex) const;
  // From now on the method gets this reply.
  void Override(const std::string& method, const WebServer::Reply& reply);

  int Port() const { return web_.Port(); }
  std::vector<WebServer::Request> Requests() const { return web_.Requests(); }

  // The pieces of a message.
  static Bytes Integer(uint32_t value);
  static Bytes Counted(const Bytes& bytes) { return Integer(bytes.size()) + bytes; }
  static Bytes Block(const Bytes& bytes) { return '\1' + Counted(bytes); }
  static Bytes Deflated(const Bytes& bytes);
  static Bytes Inflated(const Bytes& bytes);
  static Bytes Header(bool compressed, int type);
  // Whole messages.
  static Bytes ReplyWith(const Bytes& values);
  static Bytes ExceptionWith(const Text& message);

 private:
  WebServer::Reply Serve(const Bytes& call);
  Bytes ListXml() const;

  mutable std::mutex mutex_;
  std::map<Text, std::map<int, Style>> styles_;
  std::map<std::string, WebServer::Reply> overrides_;
  WebServer web_;  // Last, so that it stops first.
};

}  // namespace pq::test
