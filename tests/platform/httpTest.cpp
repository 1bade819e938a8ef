/*
 * Each test starts a local web server, scripts its replies by path, and sends real requests to it.
 * The checks look both at what Send returns or throws and at what the server recorded, since a
 * wrongly encoded address or a leaked cookie shows only on the server's side.
 */
#include "platform/http/http.h"

#include <gtest/gtest.h>

#include "support/webServer.h"

namespace pq::http {
namespace {

using test::WebServer;
using Delivery = WebServer::Delivery;

// An empty result means that the request succeeded. Exceptions of other types pass through and
// fail the test.
std::optional<Failure> FailureKind(const Request& request) {
  try {
    Send(request);
  } catch (const EHttpError& error) {
    return error.Kind();
  }
  return std::nullopt;
}

// Status 307 tells the client to repeat the same method and body at the new address.
WebServer::Reply RedirectTo(const Text& url) {
  return {.status = 307, .headers = {{"Location", url.Gbk()}}};
}

TEST(Http, CarriesBinaryBodiesAndChineseAddresses) {
  WebServer server;
  server.On("/echo", [](const WebServer::Request& request) {
    // The reply names a character set where a compression is expected. The body must still arrive
    // unchanged instead of being refused or decoded.
    return WebServer::Reply{request.body, 200, {{"Content-Encoding", "gb2312"}}};
  });
  const Bytes body = Bytes(2'000'000, '\0') + "\xFF\r\n";

  const Response response = Send({.url = server.Url("/echo?名=錦 1&a=%41"),
                                  .body = body,
                                  .headers = {{"Content-Type", "application/octet-stream"}}});

  EXPECT_TRUE(response.body == body);
  EXPECT_EQ(response.head.HeaderValue("content-encoding"), "gb2312");
  // The address travels in GBK: 名 becomes C3 FB, 錦 becomes E5 5C and the blank becomes 20. The %41
  // was escaped already and is not escaped again.
  EXPECT_EQ(server.Requests().at(0).target, "/echo?%C3%FB=%E5%5C%201&a=%41");
}

TEST(Http, TellsFailuresApart) {
  WebServer server;
  server.On("/broken", {.status = 500});
  server.On("/cut", {.body = "half", .delivery = Delivery::kCutShort});
  server.On("/large", {.body = Bytes(101, 'x')});
  // A chunked reply announces no length, so the limit of 100 can only be noticed while the 101
  // bytes arrive.
  server.On("/endless", {.body = Bytes(101, 'x'), .delivery = Delivery::kChunked});
  server.On("/silent", {.delivery = Delivery::kNever});
  server.On("/loop", RedirectTo("/loop"_t));
  server.On("/file", RedirectTo("file:///etc/passwd"_t));

  // An address with a wrong or missing scheme and a header with a line break are bad requests. A
  // redirect to a file is kOther instead, because the request itself was sound.
  const std::pair<Request, Failure> cases[] = {
      {{.url = "file:///etc/passwd"_t}, Failure::kBadRequest},
      {{.url = "ftp://127.0.0.1/a"_t}, Failure::kBadRequest},
      {{.url = "127.0.0.1/a"_t}, Failure::kBadRequest},
      {{.url = server.Url("/"), .headers = {{"Cookie", "a\r\nHost: b"}}}, Failure::kBadRequest},
      {{.url = Format("http://127.0.0.1:%d/"_t, WebServer::RefusingPort())}, Failure::kRefused},
      {{.url = server.Url("/broken")}, Failure::kStatus},
      {{.url = server.Url("/cut")}, Failure::kDisconnected},
      {{.url = server.Url("/large"), .limits = {.bodySize = 100}}, Failure::kTooLarge},
      {{.url = server.Url("/endless"), .limits = {.bodySize = 100}}, Failure::kTooLarge},
      {{.url = server.Url("/silent"), .limits = {.silence = std::chrono::seconds(1)}},
       Failure::kTimeout},
      {{.url = server.Url("/loop")}, Failure::kOther},
      {{.url = server.Url("/file")}, Failure::kOther},
  };
  for (const auto& [request, kind] : cases) EXPECT_EQ(FailureKind(request), kind) << request.url;
}

TEST(Http, VerifiesCertificateAndHostName) {
  WebServer server(WebServer::Scheme::kHttps);
  server.On("/", {.body = "secret"});
  EXPECT_EQ(FailureKind({.url = server.Url("/")}), Failure::kTls);

  server.Trust();
  EXPECT_EQ(Send({.url = server.Url("/").Upper()}).body, "secret");
  // The certificate is trusted by now, so this failure comes from the host name alone.
  EXPECT_EQ(FailureKind({.url = Format("https://localhost:%d/"_t, server.Port())}), Failure::kTls);
  // Only the successful call reached the server as a request; the two others ended before sending
  // one.
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(Http, CookieFollowsRedirectsOnlyWithinItsServer) {
  WebServer home, other;
  home.On("/first", RedirectTo("/second"_t));
  home.On("/second", RedirectTo(other.Url("/third")));
  other.On("/third", {.body = "rows"});

  const Response response =
      Send({.url = home.Url("/first"), .body = "{}", .headers = {{"Cookie", "id=1"}}});

  EXPECT_EQ(response.body, "rows");
  EXPECT_EQ(response.head.port, other.Port());
  // The final head must not keep headers of the redirects on the way.
  EXPECT_EQ(response.head.HeaderValue("Location"), "");
  EXPECT_EQ(home.Requests().at(1).headers.at("Cookie"), "id=1");
  EXPECT_FALSE(other.Requests().at(0).headers.contains("Cookie"));
}

}  // namespace
}  // namespace pq::http
