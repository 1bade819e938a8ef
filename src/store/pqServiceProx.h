// The client of the template server, which keeps one numbered version of each shared style.
// See docs/template-server.md.
#pragma once

#include "foundation/vlROClient.h"

namespace pq::pqServiceProx {

struct CheckedOutStyle {
  int32_t version = 0;
  Text lastAuthor;
  Bytes reportData;  // The serialized style, unchecked.
  Bytes posData;     // Its POS layout; empty when it has none.
};

// Template names are without ".QVK". Each call waits for its reply.
class ImrMQReptService {
 public:
  virtual Text WhoAmI() = 0;
  // The server's version list, for TpqXMLTemplate.
  virtual Text GetTemplateListData() = 0;
  // Returns the version that the server gave the style.
  virtual int32_t CommitTemplate(const Text& templateName, int32_t styleIndex,
                                 const Text& styleName, const Text& author, ByteView reportData,
                                 ByteView posData) = 0;
  virtual CheckedOutStyle CheckOutTemplate(const Text& templateName, int32_t styleIndex) = 0;

 protected:
  ~ImrMQReptService() = default;
};

class TpqROClient final : public vlROClient::TvlROClient {
 public:
  ImrMQReptService& GetReportService(const Text& host, int port);

 private:
  ProxyClass GetProxyClass() const override;
};

}  // namespace pq::pqServiceProx
