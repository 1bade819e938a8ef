/*
 * Checks the remote calls to the template server down to their bytes, and how broken replies and
 * failed connections are reported. The fixture starts a server and gets a service from the client
 * for its port. Tests call the service and look at the requests received, or override a reply
 * first and look at the error. Texts travel as GBK and numbers as four bytes, lowest first.
 */
#include <gmock/gmock.h>

#include "store/pqServiceProx.h"
#include "support/failure.h"
#include "support/scriptedDesktop.h"
#include "support/templateServer.h"

namespace pq::pqServiceProx {
namespace {

using namespace std::string_literals;
using test::FailureOf;
using test::WebServer;
using testing::HasSubstr;
using Server = test::TemplateServer;

// The order of the members matters: the port must be known before the service is fetched, and the
// service is a reference obtained from the client, so it must not be used after it.
class ExchangeCalls : public testing::Test {
 protected:
  Server server;
  TpqROClient client;
  ImrMQReptService& service = client.GetReportService("127.0.0.1"_t, server.Port());
};

TEST_F(ExchangeCalls, ACallHasExactlyTheseBytes) {
  EXPECT_EQ(service.CommitTemplate("销售"_t, 258, "A"_t, "PC"_t, "\xFF\0\1"s, {}), 1);
  EXPECT_EQ(service.WhoAmI(), "test server"_t);

  const std::vector<WebServer::Request> calls = server.Requests();
  EXPECT_EQ(calls[0].method + calls[0].target, "POST/bin");
  EXPECT_EQ(calls[0].headers.at("Content-Type"), "application/octet-stream");
  EXPECT_EQ(calls[0].body.substr(0, 12), "RO107\1\0\0\0\0\0\0"s);
  // Bytes 12 to 27 are the same in two calls of one client. The compressed content begins at byte
  // 28.
  EXPECT_EQ(calls[0].body.substr(12, 16), calls[1].body.substr(12, 16));
  // Every text has its length in front, so two characters of GBK give 4. The number 258 is 2 + 1 *
  // 256, hence 2, 1, 0, 0. A block has a 1 before its length, and the empty block at the end is
  // still sent as present with length 0.
  EXPECT_EQ(Server::Inflated(calls[0].body.substr(28)),
            "\x0F\0\0\0mrMQReptService"
            "\x0E\0\0\0CommitTemplate"
            "\4\0\0\0\xCF\xFA\xCA\xDB"
            "\2\1\0\0"
            "\1\0\0\0A"
            "\2\0\0\0PC"
            "\1\3\0\0\0\xFF\0\1"
            "\1\0\0\0\0"s);
}

TEST_F(ExchangeCalls, AReplyMayBeUncompressedAndABlockAbsent) {
  // The version bytes 0C 01 give 12 + 256 = 268. The first block has a presence byte and two bytes
  // of data. The lone zero at the end marks an absent block, which is read as empty data.
  server.Override("CheckOutTemplate", {Server::Header(false, 0) + "\1\0\0\0I"
                                                                  "\1\0\0\0M"
                                                                  "\x0C\1\0\0"
                                                                  "\2\0\0\0PC"
                                                                  "\1\2\0\0\0\0\xFF"
                                                                  "\0"s});
  const CheckedOutStyle style = service.CheckOutTemplate("销售"_t, 0);
  EXPECT_EQ(style.version, 268);
  EXPECT_EQ(style.lastAuthor, "PC"_t);
  EXPECT_EQ(style.reportData, "\0\xFF"s);
  EXPECT_EQ(style.posData, "");
}

// Damages a sound reply in one place per case, so each message can be traced to one cause.
TEST_F(ExchangeCalls, ABadReplyFailsTheCall) {
  const Bytes start = Server::Integer(3) + Server::Counted("PC");
  const Bytes values = start + Server::Block("style") + Server::Block("pos");
  const Bytes sound = Server::ReplyWith(values);
  // The deflated zeros are small on the wire and exceed the limit only when inflated, so both
  // sizes have to be checked. A length of 0xFFFFFFFF must be compared with the bytes left before
  // it is used. The count 6 of "a text" stands where a presence byte belongs, and left-over bytes
  // are an error as well.
  const std::pair<WebServer::Reply, const char*> cases[] = {
      {{""}, "不是远程调用消息"},
      {{"<html>This is some other web server</html>"}, "不是远程调用消息"},
      {{sound.substr(0, sound.size() - 1)}, "数据已损坏或不完整"},
      {{.body = sound, .delivery = WebServer::Delivery::kCutShort}, "对方断开连接"},
      {{Server::Header(true, 0) + values}, "数据已损坏或不完整"},
      {{Server::Header(false, 0) + Server::Deflated(values)}, "数据不完整"},
      {{Server::Header(false, 7) + values}, "未知的消息类型"},
      {{Server::ReplyWith(Bytes(remote::kMaxReplySize, '\0'))}, "数据过大"},
      {{Bytes(remote::kMaxReplySize + 1, '\0')}, "数据过大"},
      {{Server::ReplyWith(start + Server::Block("style"))}, "数据不完整"},
      {{Server::ReplyWith(start + '\1' + Server::Integer(0xFFFFFFFF))}, "数据不完整"},
      {{Server::ReplyWith(start + Server::Counted("a text"))}, "数据类型不符"},
      {{Server::ReplyWith(values + Server::Integer(0))}, "数据类型不符"},
      {{Server::ExceptionWith("磁盘已满"_t)}, "磁盘已满"},
      {{.status = 503}, "503"},
  };
  for (const auto& [reply, message] : cases) {
    server.Override("CheckOutTemplate", reply);
    EXPECT_THAT(FailureOf([&] { service.CheckOutTemplate("销售"_t, 0); }), HasSubstr(message));
  }
}

TEST(ExchangeChannel, ASilentServerIsGivenUpButIsNoFailedConnection) {
  WebServer server;
  server.On("/bin", {.delivery = WebServer::Delivery::kNever});
  remote::Channel channel{.targetUrl = server.Url("/bin")};
  // The server takes the request and stays silent. A short total limit ends the wait and the test.
  channel.limits.totalTime = std::chrono::seconds(2);
  EXPECT_THROW(channel.Dispatch("call"), http::EHttpError);
}

TEST_F(ExchangeCalls, OnlyAFailedConnectionGetsTheAdvice) {
  test::ScriptedDesktop desktop;
  // An ordinary error is raised again with a heading and shows no window. A refused connection
  // shows the advice and raises EAbort instead.
  EXPECT_EQ(FailureOf([&] { client.ShowCallError(Exception("磁盘已满"_t)); }),
            "服务器方法调用失败：\r磁盘已满");

  const int port = WebServer::RefusingPort();
  // Asking for another port returns the same service object, now aimed at the new address, so the
  // reference held by the fixture stays valid.
  EXPECT_EQ(&client.GetReportService("127.0.0.1"_t, port), &service);
  try {
    service.WhoAmI();
  } catch (const remote::EConnectionRefused& error) {
    EXPECT_THROW(client.ShowCallError(error), EAbort);
  }
  EXPECT_THAT(desktop.Messages(),
              testing::ElementsAre("服务器方法调用失败：\r无法与服务器建立连接\r"
                                   "请检查Vantor中间件服务器是否在 127.0.0.1 运行，以及端口 " +
                                   std::to_string(port) + " 是否正确"));
}

}  // namespace
}  // namespace pq::pqServiceProx
