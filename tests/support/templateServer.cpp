/*
 * Answers the template client's calls from styles held in memory. A call arrives at /bin as a
 * 28-byte header and a deflated body; Serve checks both, reads the service, the method and the
 * arguments with CallReader, and builds the reply from the static pieces. Tests fill and inspect
 * the same styles through Put and Find, so the mutex guards each access.
 */
#include "support/templateServer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <sstream>

namespace pq::test {
namespace {

// Each read moves on through the body, so calls must follow the order of the message. A body that
// ends too early throws, because failbit raises an exception.
class CallReader {
 public:
  explicit CallReader(const Bytes& body) : in_(body) { in_.exceptions(std::ios::failbit); }

  int Integer() {
    int32_t value = 0;
    in_.read(reinterpret_cast<char*>(&value), sizeof value);
    return value;
  }
  Bytes Counted() {
    Bytes bytes(Integer(), '\0');
    in_.read(bytes.data(), std::ssize(bytes));
    return bytes;
  }
  Text Words() { return Text::FromGbk(Counted()); }
  // A first byte of 1 announces a counted value; after another byte nothing more is read and the
  // block is empty.
  Bytes Block() { return in_.get() == 1 ? Counted() : Bytes(); }

 private:
  std::istringstream in_;
};

// In capitals, which the client must not mind.
std::string CheckSumOf(const Bytes& bytes) {
  unsigned char sum[16];
  EVP_Digest(bytes.data(), bytes.size(), sum, nullptr, EVP_md5(), nullptr);
  // Two digits for each of the 16 bytes, so 0x0A gives 0A and the sum has 32 digits.
  return fmt::format("{:02X}", fmt::join(sum, ""));
}

// A double quote would end the attribute in ListXml. The result is GBK, as the XML declares.
Bytes Escaped(const Text& text) { return text.Replaced("\""_t, "&quot;"_t).Gbk(); }

}  // namespace

TemplateServer::TemplateServer(const std::string& host, int port)
    : web_(WebServer::Scheme::kHttp, host, port) {
  web_.On("/bin", [this](const WebServer::Request& request) { return Serve(request.body); });
}

void TemplateServer::Put(const Text& templateName, int styleIndex, const Style& style) {
  const std::lock_guard lock(mutex_);
  styles_[templateName][styleIndex] = style;
}

std::optional<TemplateServer::Style> TemplateServer::Find(const Text& templateName,
                                                          int styleIndex) const {
  const std::lock_guard lock(mutex_);
  const auto found = styles_.find(templateName);
  if (found == styles_.end() || !found->second.contains(styleIndex)) return std::nullopt;
  // Returns a copy, so the caller can use it after the lock is gone.
  return found->second.at(styleIndex);
}

void TemplateServer::Override(const std::string& method, const WebServer::Reply& reply) {
  const std::lock_guard lock(mutex_);
  overrides_[method] = reply;
}

Bytes TemplateServer::Integer(uint32_t value) {
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

Bytes TemplateServer::Deflated(const Bytes& bytes) {
  // The bound is the largest size that the result can need; compress then sets the real one, to
  // which the output is cut.
  uLongf size = compressBound(bytes.size());
  std::vector<Bytef> out(size);
  EXPECT_EQ(compress(out.data(), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()),
            Z_OK);
  return {out.begin(), out.begin() + size};
}

Bytes TemplateServer::Inflated(const Bytes& bytes) {
  // The stream does not tell its unpacked size, so there is room for 1 MiB; a larger body fails
  // the expectation.
  uLongf size = 1 << 20;
  std::vector<Bytef> out(size);
  EXPECT_EQ(
      uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()),
      Z_OK);
  return {out.begin(), out.begin() + size};
}

Bytes TemplateServer::Header(bool compressed, int type) {
  // 5 + 1 + 1 + 21 makes the 28 bytes that Serve skips. The 12 that it compares cover the name,
  // both flags and five of the zeros.
  return Bytes("RO107") + static_cast<char>(compressed) + static_cast<char>(type) + Bytes(21, '\0');
}

Bytes TemplateServer::ReplyWith(const Bytes& values) {
  return Header(true, 0) + Deflated(Counted("mrMQReptService") + Counted("Response") + values);
}

Bytes TemplateServer::ExceptionWith(const Text& message) {
  return Header(false, 1) + Counted("Exception") + Counted(message.Gbk());
}

WebServer::Reply TemplateServer::Serve(const Bytes& call) {
  // Held for the whole call, so what is called from here, such as ListXml, must not lock again.
  const std::lock_guard lock(mutex_);
  EXPECT_EQ(call.substr(0, 12), Header(true, 0).substr(0, 12));
  CallReader in(Inflated(call.substr(28)));
  EXPECT_EQ(in.Counted(), "mrMQReptService");
  const std::string method = in.Counted();
  // Comes before the arguments are read, so an overridden method may have arguments of any form.
  if (overrides_.contains(method)) return overrides_[method];
  if (method == "WhoAmI") return {ReplyWith(Counted("test server"))};
  if (method == "GetTemplateListData") return {ReplyWith(Counted(ListXml()))};

  std::map<int, Style>& styles = styles_[in.Words()];
  const int index = in.Integer();
  if (method == "CommitTemplate") {
    // Must be worked out before styles[index] below creates the entry, whose version starts at 1.
    // A new style thus gets 1, and one stored with version 3 gets 4.
    const int version = styles.contains(index) ? styles[index].version + 1 : 1;
    Style& style = styles[index];
    style.version = version;
    style.name = in.Words();
    style.author = in.Words();
    style.reportData = in.Block();
    style.posData = in.Block();
    return {ReplyWith(Integer(version))};
  }
  // Another method fails the test here but is still answered as a check-out.
  EXPECT_EQ(method, "CheckOutTemplate");
  if (!styles.contains(index)) return {ExceptionWith("样式不存在"_t)};
  const Style& style = styles[index];
  return {ReplyWith(Integer(style.version) + Counted(style.author.Gbk()) + Block(style.reportData) +
                    Block(style.posData))};
}

// Needs the mutex held by the caller. The checksum covers reportData alone, so a change of posData
// does not alter it.
Bytes TemplateServer::ListXml() const {
  Bytes xml = R"(<?xml version="1.0" encoding="GBK"?><Templates>)";
  for (const auto& [name, styles] : styles_) {
    xml += fmt::format(R"(<Template TemplateName="{}" StyleIndex="0">)", Escaped(name));
    for (const auto& [index, style] : styles) {
      xml += fmt::format(R"(<Style StyleIndex="{}" StyleName="{}" CheckSum="{}" )"
                         R"(CommittedVersion="{}" CommittedTime="2024-05-01 13:45:10"/>)",
                         index, Escaped(style.name), CheckSumOf(style.reportData), style.version);
    }
    xml += "</Template>";
  }
  return xml + "</Templates>";
}

}  // namespace pq::test
