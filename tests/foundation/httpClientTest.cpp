#include <gmock/gmock.h>

#include "foundation/vlHTTP.h"
#include "support/failure.h"
#include "support/webServer.h"

namespace pq::vlHTTP {
namespace {

using test::WebServer;
using Delivery = WebServer::Delivery;

struct RecordingProgressor : vlProgressorIntf::TvlAbstractDualProgressor {
  void SetCaption(const Text& caption) override { captions.push_back(caption.ToUtf8()); }
  std::vector<std::string> captions;
};

std::string Hint(int port) {
  return "，请检查远程服务器127.0.0.1端口" + std::to_string(port) + "是否正常运行";
}

TEST(HttpClient, WordsEachFailure) {
  WebServer server;
  server.On("/broken", {.status = 500});
  server.On("/cut", {.body = "half", .delivery = Delivery::kCutShort});
  server.On("/utf8", {.status = 404, .headers = {{"JsonMessage", "单据不存在"}}});
  server.On("/gbk", {.status = 500, .headers = {{"jsonmessage", "请先登录"_t.Gbk()}}});
  const int closedPort = WebServer::RefusingPort();

  const std::pair<Text, std::string> cases[] = {
      {Format("http://127.0.0.1:%d/"_t, closedPort), "连接被拒绝" + Hint(closedPort)},
      {server.Url("/missing"), "文件不存在"},
      {server.Url("/broken"), "HTTP/1.1 500 Internal Server Error" + Hint(server.Port())},
      {server.Url("/cut"), "对方断开连接" + Hint(server.Port())},
      {server.Url("/utf8"), "服务器返回错误：单据不存在"},
      {server.Url("/gbk"), "服务器返回错误：请先登录"},
      {"file:///etc/passwd"_t, "地址不是有效的 http 或 https 地址"},
  };
  for (const auto& failing : cases) {
    EXPECT_EQ(test::FailureOf([&] { TvlHTTP().Get(failing.first); }),
              "接收失败，" + failing.second);
  }
}

TEST(HttpClient, ShowsProgress) {
  WebServer server;
  server.On("/sized", {.body = Bytes(100'000, 'x')});
  server.On("/chunked", {.body = Bytes(100'000, 'x'), .delivery = Delivery::kChunked});
  const auto progressor = std::make_shared<RecordingProgressor>();
  const TvlHTTP client{.Progressor = progressor};

  client.Post(server.Url("/sized"), "12345");
  EXPECT_THAT(
      progressor->captions,
      testing::ElementsAre("正在查找主机 127.0.0.1", "正在连接到 127.0.0.1", "已经连接到 127.0.0.1",
                           "正在发送请求", "正在发送请求 (5/5)", "完成发送请求", "正在接收",
                           "完成接收", "正在断开连接", "已经断开连接"));
  EXPECT_EQ(progressor->GetSubMax(), 100'000);
  EXPECT_EQ(progressor->GetSubPosition(), 100'000);

  client.Get(server.Url("/chunked"));
  EXPECT_THAT(progressor->captions, testing::Contains("正在接收响应 (100000)"));
}

}  // namespace
}  // namespace pq::vlHTTP
